#pragma once
// The savings window: plans savings year by year, or collects up to 22
// comparison entries side by side. The arithmetic is the savings engine's;
// this window reads the boxes, calls it and paints the results.

#include "calc/calculatorwindow.h"
#include "calc/savings.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tw
{

class SavingsWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    enum class Purpose { Plan, Compare };

    SavingsWindow(Session &session, Purpose purpose, std::function<void()> backToMenu,
                  QWidget *parent = nullptr);

    int entryCount() const { return static_cast<int>(comparisons_.size()); }

    // The boxes' numbers (the tests may set some no key can type), the last
    // plan computed and the comparison entries collected.
    const SavingsInput &input() const { return input_; }
    SavingsInput &input() { return input_; }
    const std::optional<SavingsResult> &result() const { return result_; }
    const std::vector<ComparisonEntry> &comparisons() const { return comparisons_; }

    // The Quick Help text of a purpose, without its end marker.
    static QString helpText(Purpose purpose, const QString &currencySymbol);

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;
    void yearInvestmentsClick();

    Purpose purpose_;
    SavingsInput input_;
    std::optional<SavingsResult> result_;
    std::vector<ComparisonEntry> comparisons_;
    // Entries already on paper: the next comparison printout starts after them.
    std::size_t printedEntries_ = 0;
    QPushButton *yearButton = nullptr;
};

} // namespace tw

#pragma once
// The retirement income window: a lump sum drawn on year by year, either a
// percentage of its value or a fixed amount each month. The arithmetic is
// the retirement engine's; this window reads the boxes, calls it and paints
// the year table.

#include "calc/calculatorwindow.h"
#include "calc/retirement.h"

#include <optional>
#include <string>

class QLabel;
class QRadioButton;

namespace tw
{

class RetirementWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    RetirementWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    // The Quick Help text of a choice, without its end marker.
    static QString helpText(bool fixedAmount, const QString &currencySymbol);

    // The withdrawal choice, and the years the last result lasted (" 17").
    bool fixedAmount() const { return input_.fixedAmount; }
    const std::string &yearsText() const { return yearsText_; }

    // The boxes' numbers and the choice (the tests may set numbers no key
    // can type), and the last result computed.
    const RetirementInput &input() const { return input_; }
    RetirementInput &input() { return input_; }
    const std::optional<RetirementResult> &result() const { return result_; }

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;

    void applyWithdrawalChoice();
    void fillHelpText();
    void optionClick();
    // The grey highlight marks the chosen option only.
    void highlightChoice();
    // The entry boxes for the choice: the withdrawal box reads a percentage
    // or a currency amount.
    void buildEntries(bool fixedAmount);

    // The boxes' numbers and the withdrawal choice: a fixed amount each
    // month, or a percentage.
    RetirementInput input_;
    std::optional<RetirementResult> result_;
    // Of the last result: the years it lasted (" 17").
    std::string yearsText_;

    QLabel *termTitle = nullptr, *withdrawalTitle = nullptr;
    QRadioButton *percentageOption = nullptr, *fixedAmountOption = nullptr;
};

} // namespace tw

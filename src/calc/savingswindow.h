#pragma once
// The savings window: plans savings year by year, or collects up to 22
// comparison entries side by side. The arithmetic is the savings engine's;
// this window reads the boxes, calls it and paints the results.

#include "calc/calculatorwindow.h"

namespace tw
{

class SavingsWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    enum class Purpose { Plan, Compare };

    SavingsWindow(Session &session, Purpose purpose, std::function<void()> backToMenu,
                  QWidget *parent = nullptr);

    int entryCount() const { return comparisons_; }

    // The Quick Help text of a purpose, without its end marker.
    static QString helpText(Purpose purpose, const QString &currencySymbol);

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;
    void yearInvestmentsClick();

    Purpose purpose_;
    int comparisons_ = 0;
    QPushButton *yearButton = nullptr;
};

} // namespace tw

#pragma once
// The capital-required window: the amount to invest at the start of each
// year to reach a wanted capital. The arithmetic is the capital engine's;
// this window reads the boxes, calls it and paints the year table.

#include "calc/calculatorwindow.h"

namespace tw
{

class CapitalWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    CapitalWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    // The Quick Help text, without its end marker.
    static QString helpText(const QString &currencySymbol);

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;
};

} // namespace tw

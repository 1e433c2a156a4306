#pragma once
// The capital-required window: the amount to invest at the start of each
// year to reach a wanted capital. The arithmetic is the capital engine's;
// this window reads the boxes, calls it and paints the year table.

#include "calc/calculatorwindow.h"
#include "calc/capital.h"

#include <optional>

namespace tw
{

class CapitalWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    CapitalWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    // The Quick Help text, without its end marker.
    static QString helpText(const QString &currencySymbol);

    // The boxes' numbers (the tests may set some no key can type) and the
    // last result computed.
    const CapitalInput &input() const { return input_; }
    CapitalInput &input() { return input_; }
    const std::optional<CapitalResult> &result() const { return result_; }

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;

    CapitalInput input_;
    std::optional<CapitalResult> result_;
};

} // namespace tw

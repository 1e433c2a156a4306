#pragma once
// The 401(k) planner: a balance, a salary and its contributions grown year
// by year to retirement. The arithmetic is the 401(k) engine's; this window
// reads the boxes, calls it and paints the year table.

#include "calc/calculatorwindow.h"
#include "calc/plan401k.h"

#include <optional>

namespace tw
{

class Plan401kWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    Plan401kWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    // The Quick Help text, without its end marker.
    static QString helpText();

    // The boxes' numbers (the tests may set some no key can type) and the
    // last result computed.
    const Plan401kInput &input() const { return input_; }
    Plan401kInput &input() { return input_; }
    const std::optional<Plan401kResult> &result() const { return result_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;

    Plan401kInput input_;
    std::optional<Plan401kResult> result_;
};

} // namespace tw

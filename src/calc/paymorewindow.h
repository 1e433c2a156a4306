#pragma once
// Pay More: opened by the mortgage and loan window on the plan it shows, in
// its place. An extra with every payment, a lump sum once, or both give the
// new table and what they save; a target shorter than the plan gives the
// smallest extra that is free of the debt within it. The arithmetic is the
// Pay More engine's; this window reads the boxes, calls it and shows it.

#include "calc/calculatorwindow.h"
#include "calc/paymore.h"

#include <optional>

class QLabel;
class QPushButton;

namespace tw
{

class PayMoreWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    // `plan` is the plan's input as its window holds it (a computed plan),
    // `paymentCaption` its payment as that window shows it; `back` shows the
    // plan's window again when this one closes.
    PayMoreWindow(Session &session, MortgageInput plan, QString paymentCaption,
                  std::function<void()> back, QWidget *parent = nullptr);

    // The Quick Help text of a mode (1 a mortgage, 2 a loan), without its
    // end marker.
    static QString helpText(int mode);

    // The plan and the boxes' figures; tests may set figures no key can type.
    const PayMoreInput &input() const { return input_; }
    PayMoreInput &input() { return input_; }
    // The target box: years (a mortgage) or months (a loan).
    long long target() const { return target_; }
    // The last result shown, if any.
    const std::optional<PayMoreResult> &result() const { return result_; }
    // The summary lines as shown.
    QStringList summaryLines() const;

  private:
    void inputsChanged() override;
    void calculate() override;
    void findExtra();
    void showResult(PayMoreResult result);
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;

    bool loan() const { return input_.plan.mode == 2; }
    // The caption, with the extra of the table on show: a table saved as
    // CSV is named after it.
    void showCaption();
    // A box that holds a whole count.
    EntryField countField(long long &count);

    PayMoreInput input_;
    long long target_ = 0;
    MortgageResult planTable_; // the plan's own table, computed once
    QString paymentCaption_;
    QString caption_;
    std::optional<PayMoreResult> result_;
    std::vector<QLabel *> summaryLabels_;
    // The text and width each summary label's font was last fitted to.
    struct Fitted {
        QString text;
        int width = -1;
    };
    std::vector<Fitted> fitted_;
    QPushButton *findButton = nullptr;
};

} // namespace tw

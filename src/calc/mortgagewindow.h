#pragma once
// The mortgage and loan window: a principal, a rate and a term give the
// amortization table by year (a mortgage) or by month (a loan), with the
// payment captions. The arithmetic is the mortgage engine's; this window
// reads the boxes, calls it and paints the table.

#include "calc/calculatorwindow.h"
#include "calc/mortgage.h"

#include <QPointer>

#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace tw
{

class MortgageWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    enum class Purpose { Mortgage, Loan };

    MortgageWindow(Session &session, Purpose purpose, std::function<void()> backToMenu,
                   QWidget *parent = nullptr);

    // The Quick Help text of a purpose, without its end marker.
    static QString helpText(Purpose purpose);

    // The boxes' figures and the compounding chosen; tests may set figures
    // no key can type.
    const MortgageInput &input() const { return input_; }
    MortgageInput &input() { return input_; }
    // The last table calculated, if any.
    const std::optional<MortgageResult> &result() const { return result_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;

    bool compoundingKey(QKeyEvent *e);
    // Opens Pay More on the plan on screen, in place of this window.
    void payMoreClick();
    MortgageCaptions shownCaptions() const;
    // The engine's mode: 1 a row a year, 2 a row a month.
    int engineMode() const { return purpose_ == Purpose::Loan ? 2 : 1; }

    Purpose purpose_;
    MortgageInput input_;
    std::optional<MortgageResult> result_;
    QComboBox *compoundingBox = nullptr;
    QPushButton *payMoreButton = nullptr;
    // Where the focus was before it went to the Pay More button.
    QPointer<QWidget> focusBeforePayMore_;
    QLabel *paymentLabel = nullptr, *yearTotalLabel = nullptr, *allPaymentsLabel = nullptr;
};

} // namespace tw

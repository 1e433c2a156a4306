#pragma once
// The compound growth finder: cost, value and years in three entry boxes, an
// optional name, and a comparison list of up to 22 entries that grows with
// each calculation while the window is open. The arithmetic is the compound
// growth engine's; this window reads the boxes, calls it and paints the
// entries.

#include "calc/calculatorwindow.h"

class QLineEdit;

namespace tw
{

class CompoundWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    CompoundWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    int rowsFilled() const { return filledRows_; }

    // The Quick Help text, without its end marker.
    static QString helpText(const QString &currencySymbol);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void inputsChanged() override;
    void calculate() override;
    ChartData chartData() const override;
    void print(const ReportSetup &setup) override;
    QString noDataToPrint() const override;

    // Grid rows filled with entries; entry k stands in row k.
    int filledRows_ = 0;
    QLineEdit *nameBox = nullptr;
};

} // namespace tw

#pragma once
// The compound growth finder: cost, value and years in three entry boxes, an
// optional name, and a comparison list of up to 22 entries that grows with
// each calculation while the window is open. The arithmetic is the compound
// growth engine's; this window reads the boxes, calls it and paints the
// entries.

#include "calc/calculatorwindow.h"
#include "calc/compound.h"

#include <vector>

class QLineEdit;

namespace tw
{

class CompoundWindow : public CalculatorWindow
{
    Q_OBJECT
  public:
    CompoundWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);

    // Grid rows filled with entries; entry k stands in row k.
    int rowsFilled() const { return static_cast<int>(list_.size()); }

    // The boxes' figures (the name is read from its box at each
    // calculation); tests may set figures no key can type.
    const CompoundInput &input() const { return input_; }
    CompoundInput &input() { return input_; }
    // The comparison list, entry k at index k - 1.
    const std::vector<CompoundEntry> &list() const { return list_; }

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

    CompoundInput input_;
    std::vector<CompoundEntry> list_;
    QLineEdit *nameBox = nullptr;
};

} // namespace tw

#pragma once
// The compound growth finder: cost, value and years in three entry boxes, an
// optional name, and a comparison list of up to 22 entries that grows with
// each calculation while the window is open. The arithmetic is the compound
// growth engine's; this window reads the boxes, calls it and paints the
// entries.

#include "widgets/controls.h"
#include "widgets/guard.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace tw
{

struct Workspace;
class EntryBoxes;
class QuickHelp;
class Grid;

class CompoundWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` runs after the exit button has released the window's arrays.
    CompoundWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~CompoundWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid3; }
    int rowsFilled() const { return RowsFilled; }

    // The Quick Help text, without its end marker.
    static QString helpText(const QString &currencySymbol);

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    void calcClick();
    void graphClick();
    void printrClick();
    void exitClick();

    Workspace &ws;
    ToolExit exit_;
    // Grid rows filled with entries; entry k stands in row k.
    int RowsFilled = 0;

    Controls controls_;
    Grid *Grid3 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QLineEdit *NamInv = nullptr;
    QPushButton *Calc1 = nullptr, *Printr = nullptr, *Graph = nullptr, *Help8 = nullptr,
                *ExitButton = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw

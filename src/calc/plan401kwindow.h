#pragma once
// The 401(k) window: eight entry boxes, the year table in a grid with its
// totals, Quick Help, the graph and the printout. The arithmetic is the
// 401(k) engine's; this window reads the boxes, calls it and paints the
// results.

#include "widgets/controls.h"
#include "widgets/guard.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QPlainTextEdit;

namespace tw
{

struct Workspace;
class EntryBoxes;
class QuickHelp;
class Grid;

class Plan401kWindow : public QWidget
{
    Q_OBJECT
  public:
    // `backToMenu` runs after the exit button has released the window's arrays.
    Plan401kWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~Plan401kWindow() override;

    QWidget *control(const QString &name) const;
    Grid *grid() const { return Grid7; }
    EntryBoxes *entries() const { return entries_; }

    // The Quick Help text, without its end marker.
    static QString helpText();

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void SetUpGrid();
    void InputsChanged();
    void calcClick();
    void graphsClick();
    void prtClick();
    void exitClick();

    Workspace &ws;
    ToolExit exit_;

    Controls controls_;
    Grid *Grid7 = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
    QPushButton *Calc = nullptr, *Prt = nullptr, *Graphs = nullptr, *Help1 = nullptr,
                *Exitbut1 = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
};

} // namespace tw

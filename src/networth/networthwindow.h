#pragma once
// The net worth statement window: assets and liabilities typed cell by
// cell into two grids, tidied and totalled by "&Calculate", saved to and
// opened from ".qvw" files and printed. The arithmetic, the file and the
// printout are the engine's (networth.h, qvwfile.h, networthreport.h);
// this window keeps the lines in the workspace, routes keys through the
// typed-key cycle and paints what comes back.
//
// Nothing typed is lost: every edit (typing, Delete, Insert, Calculate)
// marks the statement changed, and exit or open ask first while it holds
// unsaved lines; only a save or an open that succeeded clears the mark.
// A line with an amount but no description does not count: whatever
// calculates (Calculate, Insert, the printout) names such lines first and
// offers to go back to describe them, and an open that leaves some of the
// file's out names them too.

#include "widgets/controls.h"
#include "core/currency.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tw
{

struct Workspace;
class Grid;
class GridEntry;
struct StatementResult;
struct KeyOutcome;

class NetWorthWindow : public QWidget
{
    Q_OBJECT
  public:
    // Loads the window with an empty statement. `backToMenu` runs after the
    // exit has released the window's arrays.
    NetWorthWindow(Workspace &ws, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~NetWorthWindow() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Grid *assetGrid() const { return Grid6; }
    Grid *liabilityGrid() const { return Grid7; }
    GridEntry *assetEntry() const { return assetEntry_; }
    GridEntry *liabilityEntry() const { return liabilityEntry_; }
    Currency assetTotal() const { return AssetTotal; }
    Currency liabilityTotal() const { return LiabilityTotal; }
    Currency netWorthTotal() const { return NetWorthTotal; }

    // The Quick Help text, without its end marker.
    static QString helpText();

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void SetUpGrid();
    StatementResult RecalculateStatement();
    void ShowStatement(const StatementResult &r);
    void cellEdited(bool liabilities, const KeyOutcome &o);
    void markChanged();
    bool keepUnsaved(); // asks before unsaved lines are discarded; true: stay
    // Lines a calculation would remove unseen (an amount, no description)
    // are named first; true when the user goes back to describe them.
    bool goBackToLinesLeftOut();
    // The typing goes to the line's description cell.
    void focusDescription(bool liabilities, int line);
    void calcClick();
    void insertClick(bool liabilities);
    void helpClick();
    void closeHelp();
    void saveClick();
    void openClick();
    void printClick();
    void exitClick();
    void release();

    Workspace &ws;
    std::function<void()> backToMenu_;
    bool exited_ = false;
    Currency AssetTotal, LiabilityTotal, NetWorthTotal;

    Controls controls_;
    Grid *Grid6 = nullptr, *Grid7 = nullptr;
    GridEntry *assetEntry_ = nullptr, *liabilityEntry_ = nullptr;
    QPlainTextEdit *HlpTxt = nullptr;
    QLabel *Net = nullptr, *NetInfo = nullptr;
    QPushButton *Help9 = nullptr;
};

} // namespace tw

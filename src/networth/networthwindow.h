#pragma once
// The net worth statement window: assets and liabilities typed cell by
// cell into two grids, tidied and totalled by "&Calculate", saved to and
// opened from ".qvw" files and printed. The arithmetic, the file and the
// printout are the engine's (networth.h, qvwfile.h, networthreport.h);
// this window owns the statement as typed (a NetWorthSheet), routes keys
// through the typed-key cycle and paints what comes back.
//
// Nothing typed is lost: every edit (typing, Delete, Insert, Calculate)
// marks the statement changed, and exit or open ask first while it holds
// unsaved lines; only a save or an open that succeeded clears the mark.
// The file is held as the investment manager holds its own (DataFile): a
// lock against a second copy, a question before overwriting a file changed
// on disk, and Ctrl+S to save in place.
// A line with an amount but no description does not count: whatever
// calculates (Calculate, Insert, the printout) names such lines first and
// offers to go back to describe them, and an open that leaves some of the
// file's out names them too.

#include "core/currency.h"
#include "networth/networth.h"
#include "widgets/controltable.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tw
{

struct Session;
class DataFile;
class Grid;
class GridEntry;
struct KeyOutcome;

class NetWorthWindow : public QWidget
{
    Q_OBJECT
  public:
    // Loads the window with an empty statement. The currency symbol and the
    // printer font are read from `session` when used. `backToMenu` runs once
    // the window is on its way out.
    NetWorthWindow(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr);
    ~NetWorthWindow() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Grid *assetGrid() const { return assetGrid_; }
    Grid *liabilityGrid() const { return liabilityGrid_; }
    GridEntry *assetEntry() const { return assetEntry_; }
    GridEntry *liabilityEntry() const { return liabilityEntry_; }
    Currency assetTotal() const { return assetTotal_; }
    Currency liabilityTotal() const { return liabilityTotal_; }
    Currency netWorthTotal() const { return netWorthTotal_; }

    // The statement as typed. Written to from outside (tests, benchmarks),
    // it shows on the screen at the next calculation.
    const NetWorthSheet &sheet() const { return sheet_; }
    NetWorthSheet &sheet() { return sheet_; }
    // True between the Quick Help panel closing because the focus left it
    // and the click on its button that this closing swallows.
    bool helpClosedByFocus() const { return helpClosedByFocus_; }

    // The Quick Help text, without its end marker.
    static QString helpText();

    // Reads the net worth file at `path` into the statement, as "&Open File"
    // does once a file is chosen: the whole file or nothing, a file that
    // cannot be read answered with the usual message.
    void openFile(const std::string &path);

    // The whole path of the file in memory (empty when none), and whether it
    // was opened read-only because another copy holds it.
    std::string filePath() const;
    bool fileReadOnly() const;

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void setUpGrids();
    StatementResult recalculate();
    void showStatement(const StatementResult &r);
    void cellEdited(bool liabilities, const KeyOutcome &o);
    void markChanged();
    // The title names the file held and marks unsaved changes.
    void showTitle();
    bool keepUnsaved(); // asks before unsaved lines are discarded; true: stay
    // Lines a calculation would remove unseen (an amount, no description)
    // are named first; true when the user goes back to describe them.
    bool goBackToLinesLeftOut();
    // The typing goes to the line's description cell.
    void focusDescription(bool liabilities, int line);
    void calculateClick();
    void insertClick(bool liabilities);
    void helpClick();
    void closeHelp();
    // inPlace: Ctrl+S, to the file in memory without the dialog once it has one.
    void saveClick(bool inPlace);
    // Saves over `over`: the statement itself, or a window opened from it
    // (Ctrl+S there), which stays up.
    void saveStatement(QWidget *over, bool inPlace);
    void openClick();
    void printClick();
    void exitClick();
    // The history of the statement's file, in its own window.
    void historyClick();

    Session &session_;
    std::function<void()> backToMenu_;
    NetWorthSheet sheet_;
    std::unique_ptr<DataFile> file_; // the file's path, lock and what was read
    bool exited_ = false;
    bool helpClosedByFocus_ = false;
    Currency assetTotal_, liabilityTotal_, netWorthTotal_;

    Controls controls_;
    Grid *assetGrid_ = nullptr, *liabilityGrid_ = nullptr;
    GridEntry *assetEntry_ = nullptr, *liabilityEntry_ = nullptr;
    QPlainTextEdit *helpPanel_ = nullptr;
    QLabel *netWorthLabel_ = nullptr, *changedNotice_ = nullptr;
    QPushButton *helpButton_ = nullptr;
};

} // namespace tw

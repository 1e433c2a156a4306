#pragma once
// The net worth history window: the statements kept on their dates as a
// table (one row a date, with the change since the row before), or by line
// (one row a description, one column a date), a line graph over a time
// axis, a printout, and "&Keep This Statement" / "&Delete Entry", which
// write the history file at once. The history comes from the engine
// (history.h); the window only shows it.
//
// The history file sits beside the statement's and is held as the
// statement holds its own (DataFile): a lock against a second copy (which
// may look but not change), a question before overwriting a file changed on
// disk, a backup of the file replaced, and a damaged file refused and left
// as it is. What is in memory is always what the file holds: an entry is
// kept or deleted only once it is written.

// moc does not follow the standard library's concepts in the engine headers.
#ifndef Q_MOC_RUN
#include "core/date.h"
#include "core/session.h"
#include "networth/history.h"
#include "networth/networth.h"
#endif
#include "widgets/controltable.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw
{

class DataFile;
class Grid;

// What the history window asks of the statement it belongs to.
struct StatementLink {
    // False while the statement shows "Changes made, Calculate".
    std::function<bool()> calculated;
    // The statement as last calculated.
    std::function<StatementResult()> statement;
    // The whole path of the statement's file; empty when it has none yet.
    std::function<std::string()> filePath;
    // Saves the statement through its Save dialog; true once it is saved.
    std::function<bool()> save;
};

// Asks for the date a statement is kept on, proposing a date.
class DatePrompt : public QDialog
{
    Q_OBJECT
  public:
    explicit DatePrompt(const QString &proposed, QWidget *parent = nullptr);
    QLineEdit *dateBox() const { return dateBox_; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }
    // The typed text once OK was pressed; nullopt for Cancel, Esc or close.
    static std::optional<QString> ask(QWidget *parent, const QString &proposed);

  private:
    QLineEdit *dateBox_;
    QPushButton *okButton_, *cancelButton_;
};

class HistoryWindow : public QWidget
{
    Q_OBJECT
  public:
    enum class View { ByDate, ByLine };

    // `onExit` runs once the window is on its way out.
    HistoryWindow(Session &session, StatementLink link, std::function<void()> onExit,
                  QWidget *parent = nullptr);
    ~HistoryWindow() override;

    // Reads the history of the statement's file (none yet: an empty
    // history). False, with the user told why, when it is not to be shown: a
    // damaged file, or the user cancelled at "File in Use".
    bool load();

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Grid *grid() const { return grid_; }
    const History &history() const { return history_; }
    View view() const { return view_; }
    // The history file's whole path (empty before the statement has a file),
    // and whether another copy holds it (this one may only look).
    std::string historyPath() const;
    bool readOnly() const;
    // The date format of the dates shown and typed; the system's by default.
    void setDateFormat(const DateFormat &format);
    // The date proposed when a statement is kept; today by default.
    void setToday(Date today) { today_ = today; }

    static QString helpText();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    bool loadFrom(const std::string &statementPath);
    void showTable();
    void showTitle();
    // Writes `next` as the history file; only then does it become the history.
    bool store(const History &next);
    bool mayChange();
    std::optional<Date> askDate();
    // The kept date of the grid's current cell, if it names one.
    std::optional<Date> currentDate() const;
    void keepClick();
    void deleteClick();
    void viewClick();
    void graphClick();
    void printClick();
    void helpClick();
    void exitClick();

    Session &session_;
    StatementLink link_;
    std::function<void()> onExit_;
    std::unique_ptr<DataFile> file_;
    std::string statementPath_; // whose history is shown; empty: none yet
    History history_;
    View view_ = View::ByDate;
    DateFormat format_;
    Date today_;
    bool exited_ = false;

    Controls controls_;
    Grid *grid_ = nullptr;
    QPlainTextEdit *helpPanel_ = nullptr;
    QPushButton *viewButton_ = nullptr, *helpButton_ = nullptr;
};

} // namespace tw

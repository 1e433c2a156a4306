/*
 * A Qt window over the history kept beside the statement's file. It keeps the statement as last
 * calculated on a typed date, deletes the date clicked, switches between the date and by-line
 * tables, and draws or prints them. loadFrom claims the history file through DataFile, reads it
 * and records its stamp. Every change is made on a copy that store saves before it replaces
 * history_, so the window shows what the file holds. Keeping needs a calculated statement with a
 * file; the history is loaded, and must not be read-only, before a date is asked. Closing releases
 * the file and calls onExit_.
 */
#include "networth/historywindow.h"

#include "networth/historyreport.h"
#include "widgets/datafile.h"
#include "widgets/dialogs.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"
#include "widgets/guard.h"
#include "widgets/headingprompt.h"
#include "widgets/hourglass.h"
#include "widgets/windowtitle.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tw
{

namespace
{
const char *const kCaption = "Net Worth History";
const char *const kQuickHelp = "Quick &Help";
const char *const kCloseHelp = "Close &Help";
const char *const kKeepTitle = "Keep This Statement";
const char *const kByLine = "&By Line";
const char *const kByDate = "&By Date";

QString fileNameOf(const std::string &path)
{
    return QFileInfo(q(path)).fileName();
}

// Reads the system clock's date and copies its fields into the program's Date.
Date todayDate()
{
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

} // namespace

// A small modal dialog that asks for the date to keep, proposing the given text.
DatePrompt::DatePrompt(const QString &proposed, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QLatin1String(kKeepTitle));
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(QStringLiteral("Keep the statement as of the date:"), this);
    dateBox_ = new QLineEdit(proposed, this);
    dateBox_->setObjectName(QStringLiteral("dateBox"));
    dateBox_->setMaxLength(40);
    question->setBuddy(dateBox_);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    okButton_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addWidget(question);
    layout->addWidget(dateBox_);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The proposed date is selected, so that typing replaces it.
    dateBox_->selectAll();
}

// Gives the text as typed, untrimmed, or nullopt when the dialog is not accepted.
std::optional<QString> DatePrompt::ask(QWidget *parent, const QString &proposed)
{
    DatePrompt prompt(proposed, parent);
    if (dialogs().runModal(prompt) != QDialog::Accepted)
        return std::nullopt;
    return prompt.dateBox()->text();
}

// The DataFile limits the history to kMaxHistoryBytes, the same limit the reader applies. format_
// comes from the locale's short date pattern. today_ is fixed when the window is built and stays
// the same while it is open.
HistoryWindow::HistoryWindow(Session &session, StatementLink link, std::function<void()> onExit,
                             QWidget *parent)
    : QWidget(parent), session_(session), link_(std::move(link)), onExit_(std::move(onExit)),
      file_(std::make_unique<DataFile>(DataFile::Kind{
          FileTask::SaveTable, ".csv", "The history was not saved", kMaxHistoryBytes})),
      format_(dateFormatFromPattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString())),
      today_(todayDate())
{
    // Qt deletes the window once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NetHistory"));
    setupWindow(this, QLatin1String(kCaption), 60, 345, 9480, 6360, Colour::Default);

    using C = Colour;
    controls_ = buildControls(
        this,
        {
            {"historyGrid", Kind::Grid, "", 0, 90, 9465, 5085, C::Default, C::Default, 9.75},
            {"helpPanel", Kind::HelpPanel, "", 0, 90, 9465, 5085, C::Cyan, C::Default, 8.25,
             Hidden},
            {"keepButton", Kind::Button, "&Keep This Statement", 210, 5280, 2355, 325, C::Default,
             C::Default, 9.75},
            {"deleteButton", Kind::Button, "&Delete Entry", 2790, 5280, 1515, 325, C::Default,
             C::Default, 9.75},
            {"viewButton", Kind::Button, kByLine, 4530, 5280, 1395, 325, C::Default, C::Default,
             9.75},
            {"graphButton", Kind::Button, "&Show Graph", 6150, 5280, 1515, 325, C::Default,
             C::Default, 9.75},
            {"Label1", Kind::Label, "", 0, 5940, 9480, 420, C::Default, C::Default, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Statement", 210, 6000, 2355, 325, C::Default,
             C::Default, 9.75},
            {"printButton", Kind::Button, "To &Printer", 2790, 6000, 1515, 325, C::Default,
             C::Default, 9.75},
            {"helpButton", Kind::Button, kQuickHelp, 4530, 6000, 1395, 325, C::Default, C::Default,
             9.75},
        });
    grid_ = controlAs<Grid>(controls_, "historyGrid");
    helpPanel_ = controlAs<QPlainTextEdit>(controls_, "helpPanel");
    // The help panel covers the same rectangle as the grid, so it is raised to lie above it when
    // shown.
    helpPanel_->raise();
    viewButton_ = controlAs<QPushButton>(controls_, "viewButton");
    helpButton_ = controlAs<QPushButton>(controls_, "helpButton");
    letWindowGrow(this);
    grid_->setCurrencySymbol(q(session_.currencySymbol));

    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    connect(button("keepButton"), &QPushButton::clicked, this, [this] { keepClick(); });
    connect(button("deleteButton"), &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(viewButton_, &QPushButton::clicked, this, [this] { viewClick(); });
    connect(button("graphButton"), &QPushButton::clicked, this, [this] { graphClick(); });
    connect(button("printButton"), &QPushButton::clicked, this, [this] { printClick(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(button("exitButton"), &QPushButton::clicked, this, [this] { exitClick(); });

    // history_ is still empty here, so the grid shows only its headings until load runs.
    showTable();
    showTitle();
}

HistoryWindow::~HistoryWindow() = default;

std::string HistoryWindow::historyPath() const
{
    // Empty until a load has succeeded.
    return statementPath_.empty() ? std::string() : historyPathFor(statementPath_);
}

bool HistoryWindow::readOnly() const
{
    return file_->readOnly();
}

void HistoryWindow::setDateFormat(const DateFormat &format)
{
    format_ = format;
    showTable();
}

bool HistoryWindow::load()
{
    // An unset filePath function counts as a statement with no file.
    const std::string path = link_.filePath ? link_.filePath() : std::string();
    if (path.empty()) {
        showTable();
        showTitle();
        return true; // nothing kept before the statement has a file
    }
    return loadFrom(path);
}

bool HistoryWindow::loadFrom(const std::string &statementPath)
{
    const std::string path = historyPathFor(statementPath);
    std::optional<DataFile::Claim> claim = file_->claim(this, path);
    // The history is left as it was when the file cannot be claimed.
    if (!claim)
        return false;
    HistoryRead read;
    {
        // Scoped so that the hourglass ends before any message appears.
        Hourglass hourglass;
        read = readHistoryFile(path);
    }
    if (!read.ok) {
        claim.reset(); // not held while the message is up
        QString where = fileNameOf(path);
        if (read.line > 0)
            where += QStringLiteral(", line %1").arg(read.line);
        dialogs().message(this,
                          QStringLiteral("The history cannot be read.\n\n%1: %2.\n\nThe file is "
                                         "left as it is; the statement is not affected.")
                              .arg(where, q(read.error)),
                          QStringLiteral("Loading Error"), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // A history not made yet counts as an empty file: one that appears
    // meanwhile (another copy's) is then not overwritten unasked.
    file_->opened(std::move(*claim), read.missing ? stampOf("", 0) : read.stamp);
    // Set only after a good read, so a failed load leaves the window on the file it had.
    statementPath_ = statementPath;
    history_ = std::move(read.history);
    showTable();
    showTitle();
    return true;
}

void HistoryWindow::showTitle()
{
    const std::string name =
        statementPath_.empty() ? std::string() : fileNameOf(statementPath_).toStdString();
    setWindowTitle(fileTitle(QLatin1String(kCaption), name, false, file_->readOnly()));
}

void HistoryWindow::showTable()
{
    const TextTable t =
        view_ == View::ByDate ? historyTable(history_, format_) : byLineTable(history_, format_);
    // The by-line column count comes from the heading row: with 3 dates it is 5. It is never less
    // than 2 (Description and List), even with no date kept.
    const int cols = view_ == View::ByDate ? 6 : std::max<int>(2, int(t.front().size()));
    // Every cell takes a click: the date to delete, the lines to draw.
    grid_->setFixedCols(0);
    grid_->setCols(cols);
    // At least one body row stays under the headings when nothing is kept.
    grid_->setRows(std::max<int>(2, int(t.size())));
    grid_->clearBelowHeading();
    // Every column is first made right-aligned figures; the text columns are then turned left.
    for (int c = 0; c < cols; ++c) {
        grid_->setColumnAlignment(c, Grid::Align::Right);
        grid_->setHeadingAlignment(c, Grid::Align::Right);
        grid_->setColumnHolds(c, Grid::Holds::Figures);
        grid_->setColumnExtraWidth(c, 300);
    }
    // Date in the date table; Description and List in the by-line table.
    const int textCols = view_ == View::ByDate ? 1 : 2;
    for (int c = 0; c < textCols; ++c) {
        grid_->setColumnAlignment(c, Grid::Align::Left);
        grid_->setHeadingAlignment(c, Grid::Align::Left);
        grid_->setColumnHolds(c, Grid::Holds::Texts);
    }
    if (view_ == View::ByLine)
        grid_->setColumnExtraWidth(0, 1800);
    for (int r = 0; r < int(t.size()); ++r)
        for (int c = 0; c < int(t[std::size_t(r)].size()) && c < cols; ++c)
            grid_->setText(r, c, q(t[std::size_t(r)][std::size_t(c)]));
    // The button names the other view.
    viewButton_->setText(QLatin1String(view_ == View::ByDate ? kByLine : kByDate));
}

bool HistoryWindow::mayChange()
{
    // A read-only file is one that another copy of the program holds, as the message below tells
    // the user.
    if (!file_->readOnly())
        return true;
    dialogs().message(this,
                      QStringLiteral("\"%1\" is open in another copy of the program: here it can "
                                     "be looked at, not changed. Close it there to keep or "
                                     "delete statements here.")
                          .arg(fileNameOf(historyPath())),
                      QStringLiteral("File in Use"), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool HistoryWindow::store(const History &next)
{
    // history_ changes only after the bytes are saved, so a failed save leaves both the file and
    // the window as they were.
    if (!file_->save(this, historyBytes(next), true))
        return false;
    history_ = next;
    showTable();
    return true;
}

std::optional<Date> HistoryWindow::askDate()
{
    QString proposed = q(formatDate(today_, format_));
    // Repeats until a date parses or the prompt is cancelled. After a bad entry the prompt reopens
    // with what was typed, so it can be corrected.
    for (;;) {
        const std::optional<QString> typed = DatePrompt::ask(this, proposed);
        if (!typed)
            return std::nullopt;
        if (const std::optional<Date> d =
                parseTypedDate(typed->trimmed().toStdString(), format_, today_))
            return d;
        dialogs().message(this,
                          QStringLiteral("\"%1\" is not a date. Type the date as %2.")
                              .arg(*typed, q(formatDate(today_, format_))),
                          QLatin1String(kKeepTitle), MsgButtons::Ok, MsgIcon::Warning);
        proposed = *typed;
    }
}

void HistoryWindow::keepClick()
{
    // An unset calculated function counts as calculated.
    if (link_.calculated && !link_.calculated()) {
        dialogs().message(this,
                          QStringLiteral("The statement shows \"Changes made, Calculate\". "
                                         "Calculate it first, then keep it."),
                          QLatin1String(kKeepTitle));
        return;
    }
    const StatementResult statement = link_.statement ? link_.statement() : StatementResult{};
    if (statement.assetCount == 0 && statement.liabilityCount == 0) {
        dialogs().message(this, QStringLiteral("The statement has no lines to keep."),
                          QLatin1String(kKeepTitle));
        return;
    }
    // With no statement file yet, the statement is saved first. The history beside the new file is
    // then loaded, so it is claimed before anything is kept. Any refusal or failure stops here.
    if (statementPath_.empty()) {
        if (dialogs().message(this,
                              QStringLiteral("The history is kept beside the statement's file. "
                                             "Save the statement first?"),
                              QLatin1String(kKeepTitle), MsgButtons::YesNo,
                              MsgIcon::Question) != MsgResult::Yes)
            return;
        if (!link_.save || !link_.save())
            return;
        const std::string path = link_.filePath ? link_.filePath() : std::string();
        if (path.empty() || !loadFrom(path))
            return;
    }
    if (!mayChange())
        return;
    const std::optional<Date> date = askDate();
    if (!date)
        return;
    const QString dateText = q(formatDate(*date, format_));
    // The confirmation is asked only when that date is already kept.
    if (findEntry(history_, *date) &&
        dialogs().message(this, QStringLiteral("Replace the statement of %1?").arg(dateText),
                          QLatin1String(kKeepTitle), MsgButtons::YesNo,
                          MsgIcon::Question) != MsgResult::Yes)
        return;
    // Changes are made on a copy, so history_ stays untouched unless store succeeds.
    History next = history_;
    switch (keepEntry(next, entryOf(*date, statement))) {
    case KeepOutcome::Full:
        dialogs().message(this,
                          QStringLiteral("The history holds %1 dates, the most it keeps. Delete "
                                         "an entry first.")
                              .arg(QLocale(QLocale::English).toString(kMaxHistoryDates)),
                          QLatin1String(kKeepTitle));
        return;
    case KeepOutcome::Empty:
        return;
    case KeepOutcome::Added:
    case KeepOutcome::Replaced:
        break;
    }
    // Selects the row of the kept date; row 0 is the headings, so entry i is row i+1.
    if (store(next) && view_ == View::ByDate) {
        if (const std::optional<std::size_t> at = findEntry(history_, *date))
            grid_->setCurrentCell(int(*at) + 1, 0);
    }
}

// In the date table, row r is entry r-1: row 1 is the oldest. In the by-line table, column c is
// entry c-2. Heading, span and total positions give none.
std::optional<Date> HistoryWindow::currentDate() const
{
    const std::size_t n = history_.entries.size();
    if (view_ == View::ByDate) {
        const int r = grid_->row();
        if (r >= 1 && std::size_t(r) <= n)
            return history_.entries[std::size_t(r - 1)].date;
    } else {
        const int c = grid_->col();
        if (c >= 2 && std::size_t(c - 2) < n)
            return history_.entries[std::size_t(c - 2)].date;
    }
    return std::nullopt;
}

void HistoryWindow::deleteClick()
{
    const std::optional<Date> date = currentDate();
    if (!date) {
        dialogs().message(this,
                          QString::fromLatin1(history_.entries.empty()
                                                  ? "No statement is kept yet."
                                                  : "Click the date of the statement to delete "
                                                    "first."),
                          QStringLiteral("Delete Entry"));
        return;
    }
    if (!mayChange())
        return;
    if (dialogs().message(
            this, QStringLiteral("Delete the statement of %1?").arg(q(formatDate(*date, format_))),
            QStringLiteral("Delete Entry"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    History next = history_;
    // The date came from history_, so an entry of that date is there to delete.
    deleteEntry(next, *date);
    // On a failed save history_ keeps the deleted date, as the file does.
    store(next);
}

void HistoryWindow::viewClick()
{
    view_ = view_ == View::ByDate ? View::ByLine : View::ByDate;
    showTable();
    grid_->setFocus();
}

void HistoryWindow::graphClick()
{
    if (history_.entries.empty()) {
        dialogs().message(this,
                          QStringLiteral("No statement is kept yet: there is nothing to draw."),
                          QStringLiteral("Advisory"));
        return;
    }
    ChartData chart;
    if (view_ == View::ByDate) {
        chart = historyChart(history_, format_);
    } else {
        std::vector<int> rows;
        // The selection is taken in either drag direction: selecting rows 5 up to 3 draws rows 3,
        // 4 and 5. Row 0, the headings, is dropped.
        int from = std::min(grid_->selStartRow(), grid_->selEndRow());
        int to = std::max(grid_->selStartRow(), grid_->selEndRow());
        if (to < 1) // nothing selected below the headings: the current row
            from = to = grid_->row();
        for (int r = std::max(1, from); r <= to; ++r)
            rows.push_back(r);
        chart = byLineChart(history_, rows, format_);
        // No line is drawn when the chosen rows hold neither a line nor a total, for example only
        // the empty row.
        if (chart.lines.empty()) {
            dialogs().message(this, QStringLiteral("Select the rows of the lines to draw first."),
                              QStringLiteral("Advisory"));
            return;
        }
    }
    showGraphOf(this, true, session_.printTo, [&chart] { return chart; });
}

void HistoryWindow::printClick()
{
    if (history_.entries.empty()) {
        dialogs().message(this,
                          QStringLiteral("No statement is kept yet: there is nothing to "
                                         "print."),
                          QStringLiteral("Help"));
        return;
    }
    const std::optional<std::string> heading = HeadingPrompt::ask(this);
    if (!heading)
        return;
    HistoryReport report;
    report.heading = *heading;
    report.printerFontChoice = session_.printerFontChoice;
    report.dateFormat = format_;
    // The printout includes the by-line table only when the window is showing it.
    report.byLine = view_ == View::ByLine;
    dialogs().printPages(this, historyPrintout(history_, report),
                         QStringLiteral("Net worth history"), session_.printTo);
}

QString HistoryWindow::helpText()
{
    return QStringLiteral(
        "\n"
        "Each statement you keep is stored with its date beside the statement's file, in "
        "NAME.history.csv, which any spreadsheet opens.\n\n"
        "Keep This Statement adds the statement as it was last calculated, on the date you "
        "type (today unless you change it). Keeping a date already kept replaces it.\n\n"
        "The table shows one row a date: the totals, the net worth and its change since the "
        "row before; the last line gives the change over the whole span.\n\n"
        "By Line shows each asset and liability on each date. Select rows there before Show "
        "Graph to draw those lines; in the date table the graph shows the totals and the net "
        "worth.\n\n"
        "Delete Entry removes the date of the row (or, By Line, of the column) clicked.\n\n"
        "Right-click the table or press Ctrl+Shift+S to save it as CSV.\n\n");
}

void HistoryWindow::helpClick()
{
    // The button's text doubles as the record of whether help is showing.
    if (helpButton_->text() == QLatin1String(kQuickHelp)) {
        helpButton_->setText(QLatin1String(kCloseHelp));
        // Fifty blanks and "End" are appended after the help text.
        helpPanel_->setPlainText(helpText() + QString(50, QLatin1Char(' ')) +
                                 QStringLiteral("End"));
        helpPanel_->moveCursor(QTextCursor::Start);
        helpPanel_->show();
        helpPanel_->setFocus(Qt::OtherFocusReason);
    } else {
        helpButton_->setText(QLatin1String(kQuickHelp));
        helpPanel_->hide();
        grid_->setFocus();
    }
}

void HistoryWindow::exitClick()
{
    close();
}

void HistoryWindow::closeEvent(QCloseEvent *event)
{
    // Not while one of its dialogs is up: the dialog still uses the window.
    if (modalDialogOver(this)) {
        // Refused while a modal dialog of this window is up.
        event->ignore();
        return;
    }
    event->accept();
    // exited_ makes the rest run once, so onExit_ is called once even if the close event comes
    // again.
    if (exited_)
        return;
    exited_ = true;
    hide();
    // Releasing the file lets another copy of the program change it.
    file_->close(); // the lock goes with the window
    if (onExit_)
        onExit_();
}

void HistoryWindow::keyPressEvent(QKeyEvent *event)
{
    // Nothing here is unsaved: Esc goes back to the statement.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        exitClick();
        return;
    }
    // Other keys go to the default handling.
    QWidget::keyPressEvent(event);
}

} // namespace tw

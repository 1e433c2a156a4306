/*
 * Runs the statement window: two grids, one per list, typed into through GridEntry and mirrored
 * into a NetWorthSheet. Every edit goes through cellEdited into the sheet and marks it changed;
 * recalculate runs the engine on the sheet, writes the tidied lists back into it, redraws both
 * grids and hides the "Changes made" notice. Calculate, insert and print first pass
 * goBackToLinesLeftOut, while open, exit and closing the window pass keepUnsaved before anything
 * is lost. Files go through one DataFile holding the path and the claim on the file, and exited_
 * makes the return to the menu run once.
 */
#include "networth/networthwindow.h"

#include "core/session.h"
#include "networth/historywindow.h"
#include "networth/networth.h"
#include "networth/networthreport.h"
#include "networth/qvwfile.h"
#include "widgets/datafile.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "widgets/grid.h"
#include "widgets/gridentry.h"
#include "widgets/guard.h"
#include "widgets/guarded.h"
#include "widgets/headingprompt.h"
#include "widgets/hourglass.h"
#include "widgets/numberprompt.h"
#include "widgets/savekey.h"
#include "widgets/windowtitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tw
{

namespace
{
const char *const kQuickHelp = "Quick &Help";
const char *const kCloseHelp = "Close &Help";
const char *const kCaption = "Net Worth Statement";
const char *const kLoadingError =
    "File not found or wrong format. Check Filename and/or Directory.";

// Column 0 takes text up to the description limit and column 1 amounts; both grids share these
// rules.
TypedKeyRules listRules()
{
    TypedKeyRules r;
    r.columns = {CellKind::Text, CellKind::Amount};
    r.maxTextChars = kMaxDescriptionChars;
    return r;
}

} // namespace

NetWorthWindow::NetWorthWindow(Session &session, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), session_(session), backToMenu_(std::move(backToMenu)),
      file_(std::make_unique<DataFile>(DataFile::Kind{FileTask::SaveNetWorth, ".qvw",
                                                      "The statement was not saved", kMaxQvwBytes}))
{
    // Qt deletes the window once it is closed, deferred to the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DispNet"));

    setupWindow(this, QLatin1String(kCaption), 60, 345, 9480, 6360, Colour::Default);

    using C = Colour;
    controls_ = buildControls(
        this,
        {
            {"helpPanel", Kind::HelpPanel, "", 0, 1290, 9450, 4650, C::Cyan, C::Default, 8.25,
             Hidden},
            {"InsertAss", Kind::Button, "&Insert blank line", 0, 5250, 4695, 325, C::Cyan,
             C::Default, 8.25},
            {"InsertLiab", Kind::Button, "Insert &blank line", 4770, 5250, 4695, 325, C::Cyan,
             C::Default, 8.25},
            {"Label3", Kind::Label, " Net Worth  =", 3240, 5640, 1545, 255, C::Cyan, C::Default,
             8.25, Bordered},
            {"Net", Kind::Label, "", 4800, 5640, 135, 255, C::Green, C::Default, 8.25,
             Bordered | AutoSize},
            {"NetInfo", Kind::Label, "Changes made, Calculate", 7155, 5610, 2265, 285, C::Cyan,
             C::Default, 8.25, Bordered | Centred | Hidden},
            {"historyButton", Kind::Button, "Histor&y...", 210, 5610, 1455, 300, C::Default,
             C::Default, 8.25},
            {"Label1", Kind::Label, "", 0, 5940, 9480, 420, C::Default, C::Default, 8.25, Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 210, 6000, 1455, 325, C::Default,
             C::Default, 9.75},
            {"printButton", Kind::Button, "To &Printer", 1890, 6000, 1230, 325, C::Default,
             C::Default, 9.75},
            {"helpButton", Kind::Button, kQuickHelp, 3330, 6000, 1365, 325, C::Default, C::Default,
             9.75},
            {"Loadnet", Kind::Button, "&Open File", 4950, 6000, 1230, 325, C::Default, C::Default,
             9.75},
            {"SaveNet", Kind::Button, "&Save File", 6450, 6000, 1230, 325, C::Default, C::Default,
             9.75},
            {"calculateButton", Kind::Button, "&Calculate", 8010, 6000, 1230, 325, C::Default,
             C::Default, 9.75},
            {"assetGrid", Kind::Grid, "", 0, 90, 4700, 5145, C::Default, C::Default, 9.75},
            {"liabilityGrid", Kind::Grid, "", 4770, 90, 4695, 5145, C::Default, C::Default, 9.75},
        });
    assetGrid_ = controlAs<Grid>(controls_, "assetGrid");
    liabilityGrid_ = controlAs<Grid>(controls_, "liabilityGrid");
    helpPanel_ = controlAs<QPlainTextEdit>(controls_, "helpPanel");
    // Raised above the grids it overlaps, and filtered so that leaving it closes it and typed keys
    // are refused (see eventFilter).
    helpPanel_->raise();
    helpPanel_->installEventFilter(this);
    letWindowGrow(this);
    netWorthLabel_ = controlAs<QLabel>(controls_, "Net");
    changedNotice_ = controlAs<QLabel>(controls_, "NetInfo");
    helpButton_ = controlAs<QPushButton>(controls_, "helpButton");
    setTabOrder(assetGrid_, liabilityGrid_);
    setTabOrder(liabilityGrid_, controls_.value("InsertAss"));

    setUpGrids();
    // recalculate runs before the GridEntry objects exist, which is why it skips null entries; it
    // fills both grids with the empty statement's headings and totals.
    recalculate();
    assetEntry_ = new GridEntry(
        assetGrid_, listRules(), [this](const KeyOutcome &o) { cellEdited(false, o); }, this);
    liabilityEntry_ = new GridEntry(
        liabilityGrid_, listRules(), [this](const KeyOutcome &o) { cellEdited(true, o); }, this);

    auto button = [this](const char *name) { return controlAs<QPushButton>(controls_, name); };
    QPushButton *calculateButton = button("calculateButton");
    QPushButton *insertAssetButton = button("InsertAss");
    QPushButton *insertLiabilityButton = button("InsertLiab");
    QPushButton *saveButton = button("SaveNet");
    QPushButton *openButton = button("Loadnet");
    QPushButton *printButton = button("printButton");
    QPushButton *exitButton = button("exitButton");
    connect(calculateButton, &QPushButton::clicked, this, [this] { calculateClick(); });
    connect(insertAssetButton, &QPushButton::clicked, this, [this] { insertClick(false); });
    connect(insertLiabilityButton, &QPushButton::clicked, this, [this] { insertClick(true); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClick(false); });
    // Ctrl+S saves in place, from the statement and from every window it opens.
    new SaveKey(this, [this](QWidget *window) {
        // Ctrl+S in the statement itself goes through saveClick; from a window it opened, the save
        // runs over that window, which stays shown.
        if (window == this)
            saveClick(true);
        else
            saveStatement(window, true);
    });
    connect(openButton, &QPushButton::clicked, this, [this] { openClick(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitClick(); });
    connect(button("historyButton"), &QPushButton::clicked, this, [this] { historyClick(); });

    assetGrid_->setFocus();
}

NetWorthWindow::~NetWorthWindow() = default;

void NetWorthWindow::setUpGrids()
{
    for (Grid *g : {assetGrid_, liabilityGrid_}) {
        g->setFixedCols(0); // both columns take input
        g->setCols(2);
        // Two rows until the first showStatement, which sets ListCells::kRows.
        g->setRows(2);
        g->setHeadingHeight(300);
        g->setColumnExtraWidth(0, 2350);
        g->setColumnExtraWidth(1, 920);
        g->setColumnHolds(0, Grid::Holds::Texts); // the descriptions
        g->setCurrencySymbol(q(session_.currencySymbol));
        // Tab goes from a description to its amount and on to the next
        // line, as in a spreadsheet; Ctrl+Tab leaves the list.
        g->setTabWalksCells(kNetLines);
    }
}

StatementResult NetWorthWindow::recalculate()
{
    const StatementResult r = recalculateStatement(sheet_.statement());
    // From here the sheet holds the tidied lists: lines without a description are gone from it,
    // not just from the screen. sheet_.changed is left to the callers.
    storeStatement(sheet_, r);
    assetTotal_ = r.assetTotal;
    liabilityTotal_ = r.liabilityTotal;
    showStatement(r);
    changedNotice_->hide();
    // The cells were redrawn: the next key in a cell starts a new content.
    for (GridEntry *e : {assetEntry_, liabilityEntry_})
        if (e)
            e->restart();
    return r;
}

void NetWorthWindow::showStatement(const StatementResult &r)
{
    // Each side is rebuilt as a ListResult so listCells can format it.
    const ListResult lists[2] = {{r.statement.assets, r.assetCount, r.assetTotal},
                                 {r.statement.liabilities, r.liabilityCount, r.liabilityTotal}};
    const char *headings[2] = {" Assets", " Liabilities"};
    const char *labels[2] = {"Total Assets", "Total Liabilities"};
    Grid *grids[2] = {assetGrid_, liabilityGrid_};
    for (int side = 0; side < 2; ++side) {
        Grid &g = *grids[side];
        g.setRows(ListCells::kRows);
        g.clearBelowHeading();
        g.setColumnAlignment(1, Grid::Align::Right);
        const ListCells cells =
            listCells(lists[side], headings[side], labels[side], session_.currencySymbol);
        // Row 0's second cell is never written; every other cell of all 35 rows is, empty strings
        // included, so nothing from the last drawing stays.
        for (int row = 0; row < ListCells::kRows; ++row)
            for (int col = 0; col < 2; ++col)
                if (row > 0 || col == 0)
                    g.setText(row, col, q(cells.cells[row][col]));
    }
    netWorthTotal_ = r.netWorth;
    netWorthLabel_->setText(q(netWorthCaption(netWorthTotal_, session_.currencySymbol)));
    netWorthLabel_->adjustSize();
}

void NetWorthWindow::markChanged()
{
    sheet_.changed = true;
    changedNotice_->show();
    showTitle();
}

void NetWorthWindow::showTitle()
{
    showFileTitle(this, QLatin1String(kCaption), sheet_.fileName, sheet_.changed, sheet_.readOnly);
}

void NetWorthWindow::cellEdited(bool liabilities, const KeyOutcome &o)
{
    if (o.row < 1 || o.row > kNetLines) // the cycle never edits outside the lines
        return;
    NetLine &line = (liabilities ? sheet_.liabilities : sheet_.assets)[o.row];
    Grid *grid = liabilities ? liabilityGrid_ : assetGrid_;
    // The row shows the line it now holds: typing over a totals row leaves
    // no stale total beside the new text.
    if (o.kind == CellKind::Text) {
        line.description = o.text;
        grid->setText(o.row, 1, q(amountCell(line.amount)));
    } else {
        line.amount = o.amount;
        grid->setText(o.row, 0, q(line.description));
    }
    markChanged();
}

bool NetWorthWindow::goBackToLinesLeftOut()
{
    // With nothing left out the caller goes on. True only when the user answers Yes, and then the
    // first listed line gets the focus in its description cell; No lets the calculation drop those
    // lines.
    const std::vector<LeftOutLine> lines = linesLeftOut(sheet_.statement());
    if (lines.empty())
        return false;
    const MsgResult answer =
        dialogs().message(this, q(leftOutQuestion(lines)), QString::fromLatin1(kLeftOutTitle),
                          MsgButtons::YesNoKeepsWork, MsgIcon::Question);
    if (answer != MsgResult::Yes)
        return false;
    focusDescription(lines.front().liabilities, lines.front().line);
    return true;
}

void NetWorthWindow::focusDescription(bool liabilities, int line)
{
    GridEntry *entry = liabilities ? liabilityEntry_ : assetEntry_;
    entry->placeAt(line, 0);
    // Set while a dialog still covers the window, the focus arrives when the
    // window is active again.
    entry->grid()->setFocus(Qt::OtherFocusReason);
}

void NetWorthWindow::calculateClick()
{
    if (goBackToLinesLeftOut())
        return;
    recalculate();
    // The tidied lists have replaced the typed ones, so the sheet is marked changed, while
    // recalculate has already hidden the notice.
    sheet_.changed = true;
    showTitle();
}

void NetWorthWindow::insertClick(bool liabilities)
{
    GridEntry *entry = liabilities ? liabilityEntry_ : assetEntry_;
    // The question names the row of the entry's current cell.
    const std::optional<std::string> answer =
        NumberPrompt::ask(NumberPrompt::insertLineQuestion(entry->cycle().row()), this);
    if (!answer)
        return; // cancelled, or OK with nothing typed
    NetList &lines = liabilities ? sheet_.liabilities : sheet_.assets;
    NetList list = lines; // the sheet changes only once nothing sends the user back
    const std::optional<long long> at = insertLineNumber(*answer);
    // Ignored covers no number and numbers outside 1..28, and says nothing.
    switch (insertBlankLine(list, at, liabilities)) {
    case InsertOutcome::Ignored:
        return;
    case InsertOutcome::ListFull:
        dialogs().message(this, QString::fromLatin1(kListFullMessage), QStringLiteral("Help"));
        return;
    case InsertOutcome::Inserted: {
        // Going back to the left-out lines drops the insert: list is discarded and the sheet stays
        // as before.
        if (goBackToLinesLeftOut())
            return;
        lines = list;
        recalculate();
        sheet_.changed = true;
        showTitle();
        // The calculation closes the gaps above: the new line sits below the
        // described lines that precede it.
        int row = 1;
        for (int k = 1; k < *at; ++k)
            if (!list[k].description.empty())
                ++row;
        focusDescription(liabilities, row);
        return;
    }
    }
}

QString NetWorthWindow::helpText()
{
    const QString lines[] = {
        QString(),
        QStringLiteral("Open File from disk or start a new file. Load NetSampl.QVW to try out the "
                       "various features."),
        QString(),
        QStringLiteral("To start new file, Click on either spreadsheet, choose cell by clicking on "
                       "it or use arrow keys. Selected Cell will show dotted line around it, enter "
                       "your data."),
        QString(),
        QStringLiteral("Place category names in first column and values in the second column. "
                       "Delete an entry with the Backspace key."),
        QString(),
        QStringLiteral("Enter the exact words Sub Total in first column at the end of each group "
                       "where you want it to appear."),
        QString(),
        QStringLiteral("Empty rows are not allowed, for a blank row enter a space in column one. "
                       "(It's no longer empty). To remove a row, delete all entries in that row "
                       "then Calculate."),
        QString(),
        QStringLiteral("Column two will only accept figures and the period key as the decimal "
                       "separator. Names or Values can be changed at any time."),
        QString(),
        QStringLiteral("To insert a row, Click the row where it is required then the Insert Blank "
                       "Line button, type in the row number shown in the Dialog box then OK."),
        QString(),
        QStringLiteral("You must Calculate after any changes, to reformat the spreadsheet and "
                       "Totals."),
        QString(),
    };
    QString text;
    // Every line, the empty ones too, ends in a newline, so the empty strings make the blank lines
    // between paragraphs.
    for (const QString &l : lines)
        text += l + QLatin1Char('\n');
    return text;
}

void NetWorthWindow::helpClick()
{
    // The click that took the focus from the open panel has closed it.
    if (helpClosedByFocus_) {
        // closeHelp set the flag on the focus-out this very click caused; clearing it lets the
        // next click toggle again.
        helpClosedByFocus_ = false;
        return;
    }
    // The caption tells the state: Quick Help opens the panel and moves the focus into it, Close
    // Help hides it.
    if (helpButton_->text() == QLatin1String(kQuickHelp)) {
        helpButton_->setText(QLatin1String(kCloseHelp));
        helpPanel_->show();
        helpPanel_->setFocus(Qt::OtherFocusReason);
    } else {
        helpButton_->setText(QLatin1String(kQuickHelp));
        helpPanel_->hide();
    }
    // The text is set on every click, opening or closing; the cursor goes to the start so the
    // panel shows its top.
    helpPanel_->setPlainText(helpText() + QString(70, QLatin1Char(' ')) + QStringLiteral("End"));
    helpPanel_->moveCursor(QTextCursor::Start);
}

void NetWorthWindow::closeHelp()
{
    helpButton_->setText(QLatin1String(kQuickHelp));
    helpPanel_->clear();
    helpPanel_->hide();
    // Set so that a click on the help button that caused this focus-out does not reopen the panel
    // in helpClick.
    helpClosedByFocus_ = true;
}

bool NetWorthWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != helpPanel_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming up (a message) is not leaving the panel.
        if (helpPanel_->isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            closeHelp();
        // False lets the panel handle the focus-out as well.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Reading keys scroll; access keys reach the buttons; typed keys beep.
        if (k->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
            return false;
        // Keys that would type text, or Return and Enter, beep and are swallowed unless Ctrl is
        // held; arrows, page keys and Ctrl combinations go on to the panel.
        const bool types =
            !k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (types && !(k->modifiers() & Qt::ControlModifier)) {
            dialogs().beep();
            return true;
        }
    }
    return false;
}

bool NetWorthWindow::keepUnsaved()
{
    // Nothing to lose when unchanged or when both lists are empty. True means the caller must
    // stop: it is the negation of mayDiscardChangedFile, so it is true when that does not permit
    // the discard.
    if (!sheet_.changed || !hasAnyLine(sheet_.statement()))
        return false;
    const QString what = sheet_.fileName.empty()
                             ? QStringLiteral("The statement")
                             : QStringLiteral("The file \"%1\"").arg(q(sheet_.fileName));
    return !mayDiscardChangedFile(this,
                                  what + QStringLiteral(" in memory will be erased. Do you want "
                                                        "to go back and save it to Disk?"),
                                  MsgIcon::None);
}

std::string NetWorthWindow::filePath() const
{
    return file_->path();
}

bool NetWorthWindow::fileReadOnly() const
{
    return file_->readOnly();
}

void NetWorthWindow::saveClick(bool inPlace)
{
    saveStatement(this, inPlace);
}

void NetWorthWindow::saveStatement(QWidget *over, bool inPlace)
{
    const Statement statement = sheet_.statement();
    // What is in the lists now counts, calculated or not.
    if (!hasAnyLine(statement)) {
        dialogs().message(over, QStringLiteral("No Records to Save"), QStringLiteral("Help"));
        return;
    }
    const QvwWrite bytes = qvwBytes(statement);
    // A statement that cannot be turned into qvw bytes stops the save with the encoder's reason.
    if (!bytes.ok) {
        dialogs().message(over, q(bytes.error) + QStringLiteral("\n\nThe statement was not saved."),
                          QStringLiteral("Saving Error"));
        return;
    }
    // Saving in place a file that holds it already writes nothing: its
    // backup stays the version before.
    if (inPlace && !sheet_.changed && !file_->path().empty() && !file_->readOnly())
        return;
    // The statement steps aside for the save dialog; a window opened from it
    // stays where it is.
    const bool dialog = over == this && (!inPlace || file_->path().empty() || file_->readOnly());
    // Hidden only when a file dialog is due: a save under a name, no file yet, or a read-only
    // copy; the window is shown again whether the save worked or not.
    if (dialog)
        hide();
    if (file_->save(over, bytes.bytes, inPlace)) {
        // On success the sheet takes the bare name of the file written and is no longer read-only,
        // and showFileTitles puts the new name in the titles. A failed save leaves the sheet as it
        // was.
        sheet_.fileName = QFileInfo(q(file_->path())).fileName().toStdString();
        sheet_.changed = false;
        sheet_.readOnly = false;
        showFileTitles(this, sheet_.fileName, false, false);
    }
    if (dialog) {
        show();
        activateWindow();
    }
}

void NetWorthWindow::openClick()
{
    if (keepUnsaved())
        return;
    // The window stays hidden while the file is chosen; the proposal is the current file's path,
    // else the sheet's bare name.
    hide();
    if (const std::optional<ChosenFile> chosen = chooseFile(
            FileTask::OpenNetWorth, file_->path().empty() ? sheet_.fileName : file_->path(), this))
        openFile(chosen->path);
    show();
    activateWindow();
}

void NetWorthWindow::openFile(const std::string &path)
{
    // Another copy holding the file is asked about before anything is read.
    std::optional<DataFile::Claim> claim = file_->claim(this, path);
    // Without a claim nothing is read and the sheet stays as it is.
    if (!claim)
        return;
    {
        // The hourglass covers this block and is ended before either message is shown.
        Hourglass hourglass;
        const QvwRead read = readQvwFile(path);
        const QString fileName = QFileInfo(q(path)).fileName();
        if (read.ok) {
            // The whole file was read: only now does it replace the statement.
            sheet_.assets = read.statement.assets;
            sheet_.liabilities = read.statement.liabilities;
            sheet_.fileName = fileName.toStdString();
            sheet_.readOnly = claim->readOnly;
            file_->opened(std::move(*claim), read.stamp);
            // recalculate tidies the sheet and drops lines without a description, so the check
            // below runs on the file's untidied statement. changed is cleared afterwards, as
            // recalculate leaves it alone and the sheet now matches the file.
            recalculate();
            sheet_.changed = false;
            showTitle();
            // Saved before a calculation, such lines are in the file but not
            // on the screen: say so rather than drop them unseen.
            const std::vector<LeftOutLine> leftOut = linesLeftOut(read.statement);
            if (!leftOut.empty()) {
                hourglass.done();
                // show() undoes the hide in openClick, so the message has its window on screen.
                show();
                dialogs().message(this, q(leftOutOfFileNotice(leftOut, sheet_.fileName)),
                                  QString::fromLatin1(kLeftOutTitle), MsgButtons::Ok,
                                  MsgIcon::Information);
            }
        } else {
            // The claim never reaches file_, so the file held before stays the window's file, and
            // the sheet is unchanged.
            claim.reset(); // not held while the message is up
            hourglass.done();
            show();
            QString cause = fileName;
            // A line number is added only when the reader gave one above zero.
            if (read.line > 0)
                cause += QStringLiteral(", line %1").arg(read.line);
            dialogs().message(this,
                              QString::fromLatin1(kLoadingError) + QStringLiteral("\n\n") + cause +
                                  QStringLiteral(": ") + q(read.error) + QStringLiteral("."),
                              QStringLiteral("Loading Error"));
        }
    }
}

void NetWorthWindow::printClick()
{
    if (goBackToLinesLeftOut())
        return;
    // Cancelling the heading prompt prints nothing.
    const std::optional<std::string> heading = HeadingPrompt::ask(this);
    if (!heading)
        return;
    // Lines typed since the last calculation are printed, with their totals.
    NetWorthReport report;
    // This also stores the tidied lists in the sheet, as Calculate does, without marking it
    // changed.
    report.result = recalculate();
    report.heading = *heading;
    report.printerFontChoice = session_.printerFontChoice;
    report.currencySymbol = session_.currencySymbol;
    const NetWorthPrintout out = netWorthPrintout(report);
    dialogs().printPages(this, out.pages, QStringLiteral("Net worth statement"), session_.printTo);
}

void NetWorthWindow::exitClick()
{
    // exited_ keeps a second Exit from running backToMenu_ again.
    if (exited_ || keepUnsaved())
        return;
    exited_ = true;
    // close() runs closeEvent, which sees exited_ set and accepts; the object still exists for
    // backToMenu_ because Qt defers the deletion.
    close();
    if (backToMenu_)
        backToMenu_();
}

void NetWorthWindow::closeEvent(QCloseEvent *event)
{
    // Not while one of its dialogs is up: the dialog still uses the window.
    if (modalDialogOver(this)) {
        event->ignore();
        return;
    }
    // Closing by the window manager is the exit button, question and all.
    if (!exited_) {
        // Going back to save keeps the window open.
        if (keepUnsaved()) {
            event->ignore();
            return;
        }
        exited_ = true;
        if (backToMenu_)
            backToMenu_();
    }
    event->accept();
}

void NetWorthWindow::historyClick()
{
    StatementLink link;
    // The statement counts as calculated while the "Changes made" notice is hidden.
    link.calculated = [this] { return changedNotice_->isHidden(); };
    // A fresh calculation of the sheet that is not stored, so the statement window's own lists
    // stay as typed.
    link.statement = [this] { return recalculateStatement(sheet_.statement()); };
    link.filePath = [this] { return file_->path(); };
    link.save = [this] {
        saveClick(false);
        hide(); // the save dialog showed the statement again
        // True only when a file now holds the statement: it has a path and no unsaved change.
        return !file_->path().empty() && !sheet_.changed;
    };
    auto *history = new HistoryWindow(session_, std::move(link), guarded(this, [this] {
                                          show();
                                          activateWindow();
                                      }));
    // A history that is not to be shown is deleted at once, and the statement stays on screen.
    if (!history->load()) {
        delete history;
        return;
    }
    history->show();
    // The statement is hidden only once the history window is up; onExit shows it again.
    hide();
}

} // namespace tw

/*
 * A menu window over the fund records held in funds_: it opens, saves and sorts them, and opens
 * the record form and the display and current-value windows. Most handlers hide the menu while a
 * file dialog or sub-window is up. The handler's end, or backFromSubWindow, shows it again and
 * refreshes the information line and titles through showFileInfo. file_ keeps the disk side (path,
 * read-only state, the claim on the file), while funds_ keeps the book, its bare name and the
 * changed flag. Leaving, by the exit button or by closing the window, asks mayDiscardChanges,
 * empties funds_, closes file_ and then calls backToMenu_.
 */
#include "funds/fundmenu.h"

#include "funds/fundmodel.h"
#include "funds/fundsort.h"
#include "funds/fundtablewindow.h"
#include "funds/priceswindow.h"
#include "funds/qvsfile.h"
#include "funds/recordform.h"
#include "widgets/datafile.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "widgets/hourglass.h"
#include "widgets/savekey.h"
#include "widgets/windowtitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace tw
{

// Either opener may be empty, which disables its button.
FundMenu::SubWindows FundMenu::standardSubWindows()
{
    return {openFundDisplay, openCurrentPrices};
}

// file_ is set up for saving .qvs fund files of at most kMaxQvsFileBytes, with its own failure
// title.
FundMenu::FundMenu(Session &session, std::function<void()> backToMenu, QWidget *parent,
                   SubWindows subWindows)
    : QWidget(parent), session_(session), subWindows_(std::move(subWindows)),
      file_(std::make_unique<DataFile>(DataFile::Kind{
          FileTask::SaveFunds, ".qvs", "The records were not saved", kMaxQvsFileBytes})),
      backToMenu_(std::move(backToMenu))
{
    // Closing therefore deletes the menu, and its destructor then deletes the windows opened from
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setupWindow(this, QStringLiteral("Fund Management Menu"), 60, 345, 9480, 6360, Colour::Blue);

    const Colour C = Colour::Cyan, D = Colour::Default;
    controls_ = buildControls(
        this,
        {
            {"Loadfile", Kind::Button, "&Open a File from Disk", 135, 360, 2715, 450, C, D, 9.75},
            {"SaveFile", Kind::Button, "&Save Current File to Disk", 6615, 360, 2805, 450, C, D,
             9.75},
            {"Editrec", Kind::Button, "&Add and Edit Records", 135, 1215, 2715, 450, C, D, 9.75},
            // Its own access key: Alt+O is the open button's.
            {"SortRec", Kind::Button, "Sort &Records", 6615, 1200, 2805, 450, C, D, 9.75},
            {"Display", Kind::Button, "&Display Data", 135, 2025, 2715, 450, C, D, 9.75},
            {"helpButton", Kind::Button, "Quick &Help", 6615, 2025, 2805, 450, C, D, 9.75},
            {"CompCurr", Kind::Button, "&Compute Current Value", 135, 2880, 2715, 450, C, D, 9.75},
            {"exitButton", Kind::Button, "E&xit to Main Menu", 6615, 2880, 2805, 450, C, D, 9.75},
            {"Label1", Kind::Label, "   Information", 4020, 5220, 1365, 255, C, D, 8.25, Bordered},
            {"InfoBox", Kind::Label, "", 4620, 5490, 0, 255, Colour::Green, D, 8.25,
             Bordered | Centred | AutoSize},
        });
    // Looked up by name, so this has to follow buildControls.
    infoLine = controlAs<QLabel>(controls_, "InfoBox");
    letWindowGrow(this);

    // Load: nothing in memory, and so the information line says.
    showFileInfo();

    connect(button("Loadfile"), &QPushButton::clicked, this, [this] { openClick(); });
    connect(button("SaveFile"), &QPushButton::clicked, this, [this] { saveClick(false); });
    // Ctrl+S saves in place, from the menu and from every window it opens.
    new SaveKey(this, [this](QWidget *window) { saveFromWindow(window); });
    connect(button("Editrec"), &QPushButton::clicked, this, [this] { editClick(); });
    connect(button("SortRec"), &QPushButton::clicked, this, [this] { sortClick(); });
    connect(button("Display"), &QPushButton::clicked, this, [this] { displayClick(); });
    connect(button("CompCurr"), &QPushButton::clicked, this, [this] { compCurrClick(); });
    connect(button("helpButton"), &QPushButton::clicked, this, [this] { helpClick(); });
    connect(button("exitButton"), &QPushButton::clicked, this, [this] { exitClick(); });
    // The click handlers test the openers again before calling them.
    button("Display")->setEnabled(static_cast<bool>(subWindows_.display));
    button("CompCurr")->setEnabled(static_cast<bool>(subWindows_.currentValue));
    button("Loadfile")->setFocus();
}

FundMenu::~FundMenu()
{
    // The windows opened from the menu work on its records: they go while
    // those are still there.
    const QList<QWidget *> windows = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Only top-level windows are deleted here; the menu's own controls go with the QWidget
    // destruction.
    for (QWidget *w : windows)
        if (w->isWindow())
            delete w;
}

QPushButton *FundMenu::button(const char *name) const
{
    return controlAs<QPushButton>(controls_, name);
}

void FundMenu::showFileInfo()
{
    // The label auto-sizes, so adjustSize makes it fit the new text.
    infoLine->setText(
        q(fileInfoText(funds_.name, funds_.book.fundCount(), funds_.book.recordCount())));
    infoLine->adjustSize();
    showFileTitle(this, QStringLiteral("Fund Management Menu"), funds_.name, funds_.changed,
                  funds_.readOnly);
}

QString FundMenu::quickHelpText()
{
    return QStringLiteral("To use all the commands you must have a file in memory. Go to\n\n"
                          "'Add and Edit Records' to start new file or 'Open a File from Disk'.\n\n"
                          "Open the DtaSampl.QVS file to use and learn all the features.\n\n"
                          "Be sure to read 'How to Use the Program' for full details.");
}

bool FundMenu::mayDiscardChanges()
{
    if (!funds_.changed)
        return true;
    // Example: a book named Funds.qvs asks about "The file "Funds.qvs" in memory"; an unnamed book
    // asks about "The records in memory". An unchanged book is let go without a question.
    const QString what = funds_.name.empty()
                             ? QStringLiteral("The records")
                             : QStringLiteral("The file \"%1\"").arg(q(funds_.name));
    return mayDiscardChangedFile(this,
                                 what + QStringLiteral(" in memory will be erased. Do you want to "
                                                       "go back and Save Current File to Disk?"),
                                 MsgIcon::Question);
}

std::string FundMenu::filePath() const
{
    return file_->path();
}

bool FundMenu::fileReadOnly() const
{
    return file_->readOnly();
}

void FundMenu::openClick()
{
    if (!mayDiscardChanges())
        return;
    hide();
    // The dialog starts from the last path, or from the bare name when no path is held yet. The
    // menu comes back and is refreshed whether or not a file was chosen or read.
    if (const std::optional<ChosenFile> chosen = chooseFile(
            FileTask::OpenFunds, file_->path().empty() ? funds_.name : file_->path(), this))
        openFile(chosen->path);
    show();
    activateWindow();
    showFileInfo();
}

void FundMenu::openFile(const std::string &path)
{
    // Another copy holding the file is asked about before anything is read.
    std::optional<DataFile::Claim> claim = file_->claim(this, path);
    // Without a claim nothing is read and memory stays as it was.
    if (!claim)
        return;
    QvsRead read;
    {
        Hourglass wait;
        read = readQvsFile(path);
    }
    if (read.ok) {
        // The claim's read-only state is copied into funds_ before the claim moves into file_ with
        // the file's stamp.
        installBook(funds_.book, read.book); // current prices are forgotten with the old funds
        funds_.name = QFileInfo(q(path)).fileName().toStdString();
        funds_.changed = false;
        funds_.readOnly = claim->readOnly;
        file_->opened(std::move(*claim), read.stamp);
    } else {
        // What was in memory stays, its name included.
        claim.reset(); // not held while the message is up
        QString detail = QFileInfo(q(path)).fileName();
        if (read.line > 0)
            detail += QStringLiteral(", line %1").arg(read.line);
        dialogs().message(
            this,
            QStringLiteral("File not found or wrong format. Check Filename and/or Directory") +
                QStringLiteral("\n\n") + detail + QStringLiteral(": ") + q(read.error) +
                QStringLiteral("."),
            QStringLiteral("Load File"), MsgButtons::Ok, MsgIcon::Warning);
    }
    showFileInfo();
}

void FundMenu::saveClick(bool inPlace)
{
    // inPlace is true for Ctrl+S on the menu and false for the button. An empty book is never
    // written.
    if (funds_.book.recordCount() == 0) {
        if (!inPlace)
            hide();
        dialogs().message(this, QStringLiteral("No Records to Save"), QStringLiteral("Help"));
    } else if (inPlace && !funds_.changed && !file_->path().empty() && !file_->readOnly()) {
        // Saving in place a file that holds it already writes nothing: its
        // backup stays the version before.
    } else {
        const std::optional<std::string> bytes = recordBytes(this);
        if (!bytes)
            return;
        // The menu stays up only when the bytes go straight to a held path that is writable.
        if (!inPlace || file_->path().empty() || file_->readOnly())
            hide();
        writeRecords(this, *bytes, inPlace);
    }
    // The menu is shown in every case but a failed byte build, where it was never hidden.
    show();
    activateWindow();
    showFileInfo();
}

void FundMenu::saveFromWindow(QWidget *window)
{
    // For other windows, every message goes over the window that took Ctrl+S, and nothing is
    // hidden.
    if (window == this) {
        saveClick(true);
        return;
    }
    if (auto *form = qobject_cast<RecordForm *>(window); form && form->entryUnderWay()) {
        dialogs().message(window,
                          QStringLiteral("A record is being typed. Save it with \"Save Record\" "
                                         "or cancel it, then save the file."),
                          QStringLiteral("Help"));
        return;
    }
    if (funds_.book.recordCount() == 0) {
        dialogs().message(window, QStringLiteral("No Records to Save"), QStringLiteral("Help"));
        return;
    }
    // This is the same nothing-to-write skip as in saveClick.
    if (!funds_.changed && !file_->path().empty() && !file_->readOnly())
        return;
    if (const std::optional<std::string> bytes = recordBytes(window))
        writeRecords(window, *bytes, true);
}

std::optional<std::string> FundMenu::recordBytes(QWidget *over)
{
    try {
        // qvsBytes signals a book it cannot write by throwing invalid_argument. The message then
        // goes over `over`, and nothing is written.
        return qvsBytes(funds_.book);
    } catch (const std::invalid_argument &e) {
        dialogs().message(over, q(e.what()) + QStringLiteral("\n\nThe records were not saved."),
                          QStringLiteral("Saving Error"), MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
}

bool FundMenu::writeRecords(QWidget *over, const std::string &bytes, bool inPlace)
{
    if (!file_->save(over, bytes, inPlace))
        return false;
    // The name is taken from file_'s path after the save, so a save under a new name shows that
    // name. A failed save leaves the name and flags as they were.
    funds_.name = QFileInfo(q(file_->path())).fileName().toStdString();
    funds_.changed = false;
    funds_.readOnly = false;
    // Every window of the file drops its changed mark and shows the new name.
    showFileTitles(this, funds_.name, false, false);
    return true;
}

void FundMenu::editClick()
{
    // The QPointer turns the callback into a no-op if the menu is deleted before the form calls
    // back.
    QPointer<FundMenu> self(this);
    // A window of the menu's own: it goes with the menu.
    auto *entry = new RecordForm(
        funds_, session_,
        [self] {
            if (self)
                self->backFromSubWindow();
        },
        this);
    hide();
    entry->show();
    entry->activateWindow();
}

void FundMenu::backFromSubWindow()
{
    show();
    raise();
    activateWindow();
    showFileInfo();
}

void FundMenu::openSubWindow(const SubWindowOpener &opener)
{
    QPointer<FundMenu> self(this);
    // Sub-windows get the same guarded way back as the record form.
    opener(funds_, session_, this, [self] {
        if (self)
            self->backFromSubWindow();
    });
}

void FundMenu::sortClick()
{
    // Prices are cleared on every click, even when there is nothing to sort.
    clearPrices(funds_.book);
    // The sorting text stays up for the wait; showFileInfo puts the file line back afterwards.
    infoLine->setText(QStringLiteral(" Sorting Funds and Records. "));
    infoLine->adjustSize();
    {
        Hourglass wait;
        // Sorting nothing changes nothing: the flag stays as it was.
        const bool anything = funds_.book.fundCount() > 0 || funds_.book.recordCount() > 0;
        const bool changed = funds_.changed;
        sortFundsByName(funds_);
        sortRecordsByDate(funds_);
        // With any fund or record present, whatever the sorts leave in funds_.changed is kept.
        if (!anything)
            funds_.changed = changed;
    }
    showFileInfo();
}

void FundMenu::displayClick()
{
    // Without records, no window opens.
    if (funds_.book.recordCount() == 0) {
        dialogs().message(this, QStringLiteral("No Records in Memory"), QStringLiteral("Help"));
        return;
    }
    if (subWindows_.display)
        openSubWindow(subWindows_.display);
}

bool FundMenu::checkEmptyFund()
{
    // A result of 0 means every fund has at least one record. Any other value stops the calling
    // command with the message.
    if (firstFundWithoutRecord(funds_.book) == 0)
        return false;
    dialogs().message(this,
                      QStringLiteral("You have Added a Fund Name but have not entered a record in "
                                     "it. Either delete the Fund name or add a record. I cannot "
                                     "work with an empty Fund."),
                      QStringLiteral("Help"));
    return true;
}

void FundMenu::compCurrClick()
{
    if (funds_.book.recordCount() == 0) {
        dialogs().message(this, QStringLiteral("No Records in Memory"), QStringLiteral("Help"));
        return;
    }
    // The current-value window needs records and no fund without one.
    if (checkEmptyFund())
        return;
    if (subWindows_.currentValue)
        openSubWindow(subWindows_.currentValue);
}

void FundMenu::helpClick()
{
    dialogs().message(this, quickHelpText(), QStringLiteral("Help"));
}

void FundMenu::leave()
{
    // exited_ is set first so that the close() in exitClick reaches closeEvent without asking
    // again.
    exited_ = true;
    // The book, its name and its flags all go with the old FundFile.
    funds_ = FundFile();
    file_->close(); // its lock goes with it
}

void FundMenu::exitClick()
{
    // Once leave() has run, further clicks do nothing.
    if (exited_ || !mayDiscardChanges())
        return;
    leave();
    close();
    if (backToMenu_)
        backToMenu_();
}

void FundMenu::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager is the exit button, question included.
    if (!exited_) {
        // Keeping the changes ignores the close, so the menu stays open with funds_ untouched.
        if (!mayDiscardChanges()) {
            event->ignore();
            return;
        }
        leave();
        if (backToMenu_)
            backToMenu_();
    }
    // After exitClick, exited_ is already set and the close is simply accepted.
    event->accept();
}

} // namespace tw

#include "funds/fundmenu.h"

#include "core/workspace.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "funds/fundmodel.h"
#include "funds/fundsort.h"
#include "funds/qvsfile.h"
#include "funds/recordform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tw
{

namespace
{

FundMenu::SubWindowOpener &displayOpener()
{
    static FundMenu::SubWindowOpener opener;
    return opener;
}

FundMenu::SubWindowOpener &currentValueOpener()
{
    static FundMenu::SubWindowOpener opener;
    return opener;
}

// The hourglass for the life of a long step.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace

void FundMenu::setDisplayOpener(SubWindowOpener opener)
{
    displayOpener() = std::move(opener);
}

void FundMenu::setCurrentValueOpener(SubWindowOpener opener)
{
    currentValueOpener() = std::move(opener);
}

FundMenu::FundMenu(Workspace &workspace, std::function<void()> backToMenu, QWidget *parent)
    : QWidget(parent), ws(workspace), backToMenu_(std::move(backToMenu))
{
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
            {"Help7", Kind::Button, "Quick &Help", 6615, 2025, 2805, 450, C, D, 9.75},
            {"CompCurr", Kind::Button, "&Compute Current Value", 135, 2880, 2715, 450, C, D, 9.75},
            {"ExitButton", Kind::Button, "E&xit to Main Menu", 6615, 2880, 2805, 450, C, D, 9.75},
            {"Label1", Kind::Label, "   Information", 4020, 5220, 1365, 255, C, D, 8.25, Bordered},
            {"InfoBox", Kind::Label, "", 4620, 5490, 0, 255, Colour::Green, D, 8.25,
             Bordered | Centred | AutoSize},
        });
    InfoBox = controlAs<QLabel>(controls_, "InfoBox");

    // Load: the information line of what the workspace holds, then the
    // tables. The tables start empty, so the counts and the file name that
    // describe them start empty too.
    createFundTables(ws);
    ws.RecordCount = 0;
    ws.ItemCount = 0;
    ws.FileName.clear();
    ws.FundFileChanged = 0;
    ws.SelectedFund = 0;
    ws.GraphKind = GraphKinds::Funds;
    ShowFileInfo();

    connect(button("Loadfile"), &QPushButton::clicked, this, [this] { openClick(); });
    connect(button("SaveFile"), &QPushButton::clicked, this, [this] { saveClick(); });
    connect(button("Editrec"), &QPushButton::clicked, this, [this] { editClick(); });
    connect(button("SortRec"), &QPushButton::clicked, this, [this] { sortClick(); });
    connect(button("Display"), &QPushButton::clicked, this, [this] { displayClick(); });
    connect(button("CompCurr"), &QPushButton::clicked, this, [this] { compCurrClick(); });
    connect(button("Help7"), &QPushButton::clicked, this, [this] { helpClick(); });
    connect(button("ExitButton"), &QPushButton::clicked, this, [this] { exitClick(); });
    button("Display")->setEnabled(static_cast<bool>(displayOpener()));
    button("CompCurr")->setEnabled(static_cast<bool>(currentValueOpener()));
    button("Loadfile")->setFocus();
}

FundMenu::~FundMenu() = default;

QPushButton *FundMenu::button(const char *name) const
{
    return controlAs<QPushButton>(controls_, name);
}

void FundMenu::ShowFileInfo()
{
    InfoBox->setText(q(fileInfoText(ws.FileName, ws.ItemCount, ws.RecordCount)));
    InfoBox->adjustSize();
}

QString FundMenu::quickHelpText()
{
    return QStringLiteral("To use all the commands you must have a file in memory. Go to\n\n"
                          "'Add and Edit Records' to start new file or 'Open a File from Disk'.\n\n"
                          "Open the Dtasampl .Qvs file to use and learn all the features.\n\n"
                          "Be sure to read 'How to Use the Program' for full details.");
}

bool FundMenu::mayDiscardChanges()
{
    if (ws.FundFileChanged != 1)
        return true;
    const MsgResult answer = dialogs().message(
        this,
        q(ws.FileName) + QStringLiteral(" file in memory will be erased. Do you want to go back "
                                        "and Save Current File to Disk?."),
        QStringLiteral("Changed File in Memory"), MsgButtons::YesNo, MsgIcon::Question);
    return answer == MsgResult::No;
}

void FundMenu::openClick()
{
    if (!mayDiscardChanges())
        return;
    hide();
    const std::string oldName = ws.FileName;
    ws.Mode = Modes::OpenFunds;
    ChooseFile(ws, this);
    if (ws.Mode != Modes::FileCancelled) {
        QvsRead read;
        {
            Hourglass wait;
            read = readQvsFile(ws.FilePath);
        }
        if (read.ok) {
            installBook(ws, read.book); // current prices are forgotten with the old funds
            ws.FileName = QFileInfo(q(ws.FilePath)).fileName().toStdString();
            ws.FundFileChanged = 0;
            ws.SelectedFund = 0;
        } else {
            // What was in memory stays, its name included.
            ws.FileName = oldName;
            QString detail = QFileInfo(q(ws.FilePath)).fileName();
            if (read.line > 0)
                detail += QStringLiteral(", line %1").arg(read.line);
            dialogs().message(
                this,
                QStringLiteral("File not found or wrong format. Check Filename and/or Directory") +
                    QStringLiteral("\n\n") + detail + QStringLiteral(": ") + q(read.error) +
                    QStringLiteral("."),
                QStringLiteral("Load File"), MsgButtons::Ok, MsgIcon::Warning);
        }
    } else {
        ws.FileName = oldName;
    }
    ws.Mode = 0;
    ws.FilePath.clear();
    show();
    activateWindow();
    ShowFileInfo();
}

void FundMenu::saveClick()
{
    hide();
    const std::string oldName = ws.FileName;
    if (ws.RecordCount == 0) {
        dialogs().message(this, QStringLiteral("No Records to Save"), QStringLiteral("Help"));
    } else {
        ws.Mode = Modes::SaveFunds;
        ChooseFile(ws, this);
        if (ws.Mode == Modes::FileCancelled) {
            ws.FileName = oldName;
        } else {
            QString path = q(ws.FilePath);
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".qvs");
            std::string error;
            bool saved = false;
            {
                Hourglass wait;
                saved = writeQvsFile(path.toStdString(), bookFromWorkspace(ws), &error);
            }
            if (saved) {
                ws.FileName = QFileInfo(path).fileName().toStdString();
                ws.FundFileChanged = 0;
            } else {
                ws.FileName = oldName;
                dialogs().message(this,
                                  q(error) + QStringLiteral("\nThe file on disk was not changed."),
                                  QStringLiteral("Saving Error"), MsgButtons::Ok, MsgIcon::Warning);
            }
        }
    }
    ws.Mode = 0;
    ws.FilePath.clear();
    show();
    activateWindow();
    ShowFileInfo();
}

void FundMenu::editClick()
{
    QPointer<FundMenu> self(this);
    // A window of the menu's own: it goes with the menu.
    auto *entry = new RecordForm(
        ws,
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
    ShowFileInfo();
}

void FundMenu::sortClick()
{
    clearSummaryTable(ws);
    InfoBox->setText(QStringLiteral(" Sorting Funds and Records. "));
    InfoBox->adjustSize();
    {
        Hourglass wait;
        // Sorting nothing changes nothing: the flag stays as it was.
        const bool anything = ws.ItemCount > 0 || ws.RecordCount > 0;
        const std::int16_t changed = ws.FundFileChanged;
        sortFundsByName(ws);
        sortRecordsByDate(ws);
        if (!anything)
            ws.FundFileChanged = changed;
    }
    ShowFileInfo();
}

void FundMenu::displayClick()
{
    if (ws.RecordCount == 0) {
        dialogs().message(this, QStringLiteral("No Records in Memory"), QStringLiteral("Help"));
        return;
    }
    if (!displayOpener())
        return;
    QPointer<FundMenu> self(this);
    displayOpener()(ws, this, [self] {
        if (self)
            self->backFromSubWindow();
    });
}

void FundMenu::CheckEmptyFund()
{
    if (firstFundWithoutRecord(ws) == 0)
        return;
    dialogs().message(this,
                      QStringLiteral("You have Added a Fund Name but have not entered a record in "
                                     "it. Either delete the Fund name or add a record. I cannot "
                                     "work with an empty Fund."),
                      QStringLiteral("Help"));
    ws.Mode = Modes::EmptyFundFound;
}

void FundMenu::compCurrClick()
{
    if (ws.RecordCount == 0) {
        dialogs().message(this, QStringLiteral("No Records in Memory"), QStringLiteral("Help"));
        return;
    }
    ws.Mode = 0;
    CheckEmptyFund();
    if (ws.Mode == Modes::EmptyFundFound) {
        ws.Mode = 0;
        return;
    }
    if (!currentValueOpener())
        return;
    QPointer<FundMenu> self(this);
    currentValueOpener()(ws, this, [self] {
        if (self)
            self->backFromSubWindow();
    });
}

void FundMenu::helpClick()
{
    dialogs().message(this, quickHelpText(), QStringLiteral("Help"));
}

void FundMenu::exitClick()
{
    if (exited_ || !mayDiscardChanges())
        return;
    exited_ = true;
    releaseFundTables(ws);
    ws.SelectedFund = 0;
    ws.GraphKind = 0;
    ws.Mode = 0;
    close();
    if (backToMenu_)
        backToMenu_();
}

void FundMenu::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager is the exit button, question included.
    if (!exited_) {
        if (!mayDiscardChanges()) {
            event->ignore();
            return;
        }
        exited_ = true;
        releaseFundTables(ws);
        ws.SelectedFund = 0;
        ws.GraphKind = 0;
        ws.Mode = 0;
        if (backToMenu_)
            backToMenu_();
    }
    event->accept();
}

} // namespace tw

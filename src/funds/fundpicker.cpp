#include "funds/fundpicker.h"

#include "core/workspace.h"
#include "funds/fundmodel.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace tw
{

namespace
{
FundPicker::Script g_script;
} // namespace

FundPicker::FundPicker(Workspace &workspace, QWidget *parent) : QDialog(parent), ws(workspace)
{
    setObjectName(QStringLiteral("FunChose"));
    setupWindow(this, QStringLiteral("Select Fund to Display"), 3015, 1050, 3540, 3945,
                Colour::LightGrey);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);

    const Colour D = Colour::Default;
    controls_ = buildControls(
        this, {
                  {"Fund", Kind::ListBox, "", 0, 0, 3550, 2940, Colour::Yellow, D, 9.75},
                  {"Label2", Kind::Label,
                   " Double click a Fund name to show its     records or All Records for complete "
                   "list.",
                   0, 3000, 3530, 465, Colour::Cyan, D, 8.25, Bordered},
                  {"Label1", Kind::Label, "", 0, 3510, 3530, 435, D, D, 8.25, Bordered},
                  {"AllRec", Kind::Button, "&All Records", 135, 3570, 1455, 325, D, D, 9.75},
                  {"Command2", Kind::Button, "&Cancel", 2025, 3570, 1365, 325, D, D, 9.75},
              });
    Fund = controlAs<QListWidget>(controls_, "Fund");
    AllRec = controlAs<QPushButton>(controls_, "AllRec");
    Command2 = controlAs<QPushButton>(controls_, "Command2");
    AllRec->raise();
    Command2->raise();
    // Made wider for its title: the list and its labels fill the width, Cancel
    // keeps to the right.
    if (const int extra = width() - twips(3540); extra > 0) {
        for (QWidget *w :
             {controls_.value("Fund"), controls_.value("Label2"), controls_.value("Label1")})
            w->resize(w->width() + extra, w->height());
        Command2->move(Command2->x() + extra, Command2->y());
    }

    // Load: the fund names in fund-number order, the first one selected.
    for (int i = 1; i <= ws.ItemCount; ++i)
        Fund->addItem(QString::fromStdString(ws.SummaryNames(0, i)));
    ws.SelectedFund = ws.ItemCount;
    if (Fund->count() > 0)
        Fund->setCurrentRow(0);
    Fund->installEventFilter(this);
    Fund->setFocus();

    connect(Fund, &QListWidget::itemDoubleClicked, this, [this] { chooseSelected(); });
    connect(AllRec, &QPushButton::clicked, this, [this] {
        ws.SelectedFund = AllRecordsRow;
        done(Accepted);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void FundPicker::chooseSelected()
{
    const int position = Fund->currentRow();
    if (position < 0 || position >= ws.ItemCount)
        return;
    ws.SelectedFund = static_cast<std::int16_t>(position + 1);
    done(Accepted);
}

void FundPicker::reject()
{
    ws.SelectedFund = 0;
    QDialog::reject();
}

bool FundPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Fund && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int FundPicker::choose(Workspace &ws, QWidget *parent)
{
    FundPicker dialog(ws, parent);
    if (g_script) {
        g_script(dialog);
        // A script that left the dialog open cancelled it.
        if (dialog.result() != Accepted)
            ws.SelectedFund = 0;
    } else {
        dialog.exec();
    }
    return ws.SelectedFund;
}

void FundPicker::setScript(Script script)
{
    g_script = std::move(script);
}

} // namespace tw

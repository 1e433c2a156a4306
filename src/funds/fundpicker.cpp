/*
 * Builds the modal fund list for the display command and turns the user's action into a fund
 * number. The constructor fills the list from the book it is given, and its signal connections and
 * key filter lead to chooseSelected, the All Records handler or reject. Each of these sets
 * selected_ before the dialog closes. choose runs a fresh dialog through the dialog seam and reads
 * selected_ afterwards.
 */
#include "funds/fundpicker.h"

#include "funds/fundmodel.h"
#include "widgets/dialogs.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace tw
{

FundPicker::FundPicker(const FundBook &book, QWidget *parent) : QDialog(parent), book_(book)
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
    // controlAs fetches each widget by the name given in the table above.
    fundList_ = controlAs<QListWidget>(controls_, "Fund");
    allRecordsButton = controlAs<QPushButton>(controls_, "AllRec");
    cancelButton = controlAs<QPushButton>(controls_, "Command2");
    // The buttons sit inside Label1's area, so they are raised to stay above it and remain
    // clickable.
    allRecordsButton->raise();
    cancelButton->raise();
    // Made wider for its title: the list and its labels fill the width, Cancel
    // keeps to the right.
    if (const int extra = width() - twips(3540); extra > 0) {
        for (QWidget *w :
             {controls_.value("Fund"), controls_.value("Label2"), controls_.value("Label1")})
            w->resize(w->width() + extra, w->height());
        cancelButton->move(cancelButton->x() + extra, cancelButton->y());
    }

    // Load: the fund names in fund-number order, the first one selected.
    // A name too long for the list ends in "..." there, and is whole in
    // its tooltip.
    const int room =
        fundList_->width() - 2 * fundList_->frameWidth() -
        fundList_->verticalScrollBar()->sizeHint().width() -
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fundList_) + 1);
    const QFontMetrics metrics(fundList_->font());
    for (int i = 1; i <= book_.fundCount(); ++i) {
        const QString name = QString::fromStdString(book_.fundName(i));
        auto *item = new QListWidgetItem(name, fundList_);
        if (metrics.horizontalAdvance(name) > room)
            item->setToolTip(name);
    }
    selected_ = book_.fundCount();
    if (fundList_->count() > 0)
        fundList_->setCurrentRow(0);
    fundList_->installEventFilter(this);
    fundList_->setFocus();

    connect(fundList_, &QListWidget::itemDoubleClicked, this, [this] { chooseSelected(); });
    connect(allRecordsButton, &QPushButton::clicked, this, [this] {
        selected_ = kAllRecordsRow;
        done(Accepted);
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void FundPicker::chooseSelected()
{
    const int position = fundList_->currentRow();
    // With no current row (−1) or a row past the funds, nothing is chosen and the dialog stays
    // open.
    if (position < 0 || position >= book_.fundCount())
        return;
    // The list position plus one is the fund number. The name is not used, so two funds with the
    // same name are still told apart.
    selected_ = position + 1;
    done(Accepted);
}

void FundPicker::reject()
{
    selected_ = 0;
    QDialog::reject();
}

bool FundPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fundList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseSelected();
            // The key is consumed so it does not also reach the dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int FundPicker::choose(const FundBook &book, QWidget *parent)
{
    FundPicker dialog(book, parent);
    // A dialog closed without a choice (as a test script may leave it) is a cancel.
    if (dialogs().runModal(dialog) != Accepted)
        dialog.selected_ = 0;
    return dialog.selected_;
}

} // namespace tw

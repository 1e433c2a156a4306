// The record form: what each box lets through, and what leaving the code
// and date boxes does.

#include "funds/recordform.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tw
{

namespace
{

// The longest number an amount box takes while typed.
constexpr int kAmountBoxChars = 13;

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Keys that type a character (not access keys or Ctrl combinations).
bool typesText(const QKeyEvent *e)
{
    // Alt+S carries the text "s" but is an access key, so the modifier test keeps it from counting
    // as typing.
    return !e->text().isEmpty() && e->text().at(0).isPrint() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

// Returns true when the key is swallowed and false when the line edit should handle it. Paste is
// refused so only a typed letter can reach the box. Delete is swallowed without clearing the box.
// Keys that neither type nor are Enter or Backspace, such as arrows, pass through without touching
// the amounts.
bool RecordForm::codeKey(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        dialogs().beep();
        return true;
    }
    if (e->key() == Qt::Key_Delete) {
        showAllValueBoxes();
        return true;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    const bool enter = isEnter(e);
    if (!enter && e->key() != Qt::Key_Backspace && !typesText(e))
        return false;
    // A new code starts the amounts afresh.
    resetInputs();
    // Reached by Enter, Backspace and every typed character, so Enter on a filled code box also
    // empties the amount boxes before focus moves to the date.
    for (QLineEdit *b : {priceBox, sharesBox, commissionBox, cashDividendBox})
        b->clear();
    if (e->key() == Qt::Key_Backspace)
        return false;
    if (enter && !codeBox->text().isEmpty()) {
        dateBox->setFocus();
        return true;
    }
    // A zero result, Enter on an empty box, or text longer than one character ends at the help
    // message below, and the key is swallowed.
    const char code = enter ? 0 : transactionCodeOf(e->text().at(0).toLatin1());
    if (code && e->text().size() == 1) {
        showAllValueBoxes();
        // While browsing, every amount box stays visible; only an entry under way hides the ones
        // the code leaves unused.
        if (typing_)
            hideUnusedBoxes(code);
        return false; // the letter lands in the emptied box
    }
    message(QStringLiteral("Transaction Code, one letter, must be:\nB=Bought, S=Sold, C=Cash Div, "
                           "D=Div. Shares, \nF=Fee Cash or U=Unit Fee"),
            QStringLiteral("Help"));
    showAllValueBoxes();
    return true;
}

// Enter sends focus to the first amount box the code uses: C goes to cash dividend, F to
// commission, and any other code to price. Accepted characters and Backspace or Delete set
// dateEdited_, which decides whether a correction keeps its stored date. Other printable
// characters are dropped with a beep.
bool RecordForm::dateKey(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        dialogs().beep();
        return true;
    }
    if (isEnter(e)) {
        const QString code = codeBox->text().left(1);
        if (code == QLatin1String("C"))
            cashDividendBox->setFocus();
        else if (code == QLatin1String("F"))
            commissionBox->setFocus();
        else
            priceBox->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        dateEdited_ = true;
        return false;
    }
    if (!typesText(e))
        return false;
    const QChar c = e->text().at(0);
    if (c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
        c == QLatin1Char(' ')) {
        dateEdited_ = true;
        return false;
    }
    dialogs().beep();
    return true;
}

// The chooser is editable, so its line edit is filtered too. Keys that would change its text are
// swallowed, and only Delete is swallowed silently. Enter is always swallowed and moves to Next
// only when that button can be used.
bool RecordForm::fundChooserKey(QKeyEvent *e)
{
    if (isEnter(e)) {
        if (nextButton->isVisible() && nextButton->isEnabled())
            nextButton->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace ||
        e->matches(QKeySequence::Paste) || typesText(e)) {
        if (e->key() != Qt::Key_Delete)
            dialogs().beep();
        return true;
    }
    return false;
}

// On Enter, D and U records skip from shares straight to the add button, and C skips from
// commission to cash dividend. Any other Enter keeps its default handling.
bool RecordForm::amountKey(QLineEdit *edit, QKeyEvent *e)
{
    if (isEnter(e)) {
        const QString code = codeBox->text().left(1);
        if (edit == sharesBox && (code == QLatin1String("D") || code == QLatin1String("U"))) {
            addButton->setFocus();
            return true;
        }
        if (edit == commissionBox && code == QLatin1String("C")) {
            cashDividendBox->setFocus();
            return true;
        }
        return false;
    }
    // The typed number stays short enough that price x shares +
    // commission fits; what a record shows may be longer.
    if (typesText(e) && inputEdited_ &&
        edit->text().size() - edit->selectedText().size() >= kAmountBoxChars) {
        dialogs().beep();
        return true;
    }
    return false;
}

void RecordForm::codeLeft()
{
    // Keeps only the first non-space character, upper-cased, so " b x" becomes "B". The text is
    // written back only while the box is enabled.
    const QString code = codeBox->text().trimmed().left(1).toUpper();
    if (codeBox->isEnabled())
        codeBox->setText(code);
    codeLegend->hide();
    codeCaption->setText(QStringLiteral(" Transaction Type."));
}

void RecordForm::dateLeft()
{
    // Skipped while our own message box holds focus, after exit, with no code, or while the box is
    // disabled.
    if (busy_ || exited_ || codeBox->text().isEmpty() || !dateBox->isEnabled())
        return;
    // Leaving for the save button (which checks the date itself) or back
    // to the code box to mend it.
    if (QApplication::focusWidget() == addButton || QApplication::focusWidget() == codeBox ||
        QApplication::focusWidget() == cancelButton)
        return;
    // An untouched correction date was never retyped, so it is not checked.
    if (!dateEdited_ && entry_ == Entry::Correction)
        return;
    if (parseTypedDate(dateBox->text().toStdString(), dateFormat_, today()))
        return;
    message(QStringLiteral("Correct date format is ") + todayText(),
            QStringLiteral("Invalid Date"));
    // Focus goes back once the focus change under way has finished. The pointer guards against the
    // box being destroyed first, and the enabled test covers a cancel that disabled it in between.
    QPointer<QLineEdit> box(dateBox);
    QTimer::singleShot(0, this, [box] {
        if (box && box->isEnabled())
            box->setFocus();
    });
}

bool RecordForm::eventFilter(QObject *watched, QEvent *event)
{
    // After exit, every event passes through unfiltered.
    if (exited_)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (watched == codeBox)
            return codeKey(e);
        if (watched == dateBox)
            return dateKey(e);
        if (watched == fundChooser || watched == fundChooser->lineEdit())
            return fundChooserKey(e);
        if (watched == entryHelp) {
            if (typesText(e) || e->key() == Qt::Key_Backspace || isEnter(e)) {
                dialogs().beep();
                return true;
            }
            return false;
        }
        // Any other filtered line edit is handled as an amount box.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        return edit ? amountKey(edit, e) : false;
    }
    if (type == QEvent::FocusIn && watched == codeBox) {
        codeLegend->show();
        codeCaption->setText(QStringLiteral(" Transaction Type Code."));
        return false;
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing focus to a popup or another window, such as a message box, is not leaving the
        // box, so no check runs.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (watched == codeBox)
            codeLeft();
        else if (watched == dateBox)
            dateLeft();
    }
    return false;
}

} // namespace tw

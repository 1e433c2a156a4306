/*
 * Asks one question for one number in a small modal dialog and hands back the text typed. The
 * constructor builds the controls from a table, then hooks a validator and an event filter onto
 * the value box. Typed keys are screened by eventFilter, and pasted or dropped text by
 * NumberValidator. acceptClicked and reject set answer_ before the dialog closes. ask builds a
 * prompt, runs it through dialogs() and reads the answer after that returns.
 */
#include "widgets/numberprompt.h"

#include "core/numfmt.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace tw
{

namespace
{

// Keeps the box a number: digits and the first point, at most `max`
// characters. Typed keys are filtered (with a beep) before they get here;
// this catches a pasted or dropped text.
class NumberValidator : public QValidator
{
  public:
    NumberValidator(int max, QObject *parent) : QValidator(parent), max_(max) {}
    // Repairs the text in place instead of refusing it, so the result is always Acceptable. For
    // example, "1a2.3.4" with the cursor at 7 loses the "a" and the second point, giving "12.34"
    // with the cursor at 5.
    State validate(QString &input, int &pos) const override
    {
        bool point = false;
        for (qsizetype i = 0; i < input.size();) {
            const QChar c = input.at(i);
            const bool keep = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                              (c == QLatin1Char('.') && !point);
            // Only a kept point counts, so the first point stays and every later one is removed.
            if (c == QLatin1Char('.'))
                point = point || keep;
            if (keep) {
                ++i;
                continue;
            }
            // The index is not advanced here because the next character has moved into slot i.
            input.remove(i, 1);
            if (i < pos)
                --pos;
        }
        // Only digits and points are left at this stage, so UTF-16 units equal characters. Cutting
        // at max_ also clamps the cursor to the new end.
        if (input.size() > max_) {
            input.truncate(max_);
            pos = std::min<int>(pos, max_);
        }
        return Acceptable;
    }

  private:
    int max_;
};
} // namespace

NumberPrompt::NumberPrompt(const QString &question, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InCurVal"));
    setupWindow(this, QStringLiteral("Input "), 3405, 4050, 2400, 1695, Colour::Default);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    move(twips(3405), twips(4050));

    using C = Colour;
    controls_ = buildControls(
        this,
        {
            {"Label1", Kind::Label, question, 180, 90, 1995, 1005, C::Cyan, C::Default, 8.25,
             Bordered},
            {"CurVal", Kind::TextBox, "", 450, 660, 1545, 360, C::Yellow, C::Default, 9.75},
            {"NoAccept", Kind::Button, "&Cancel", 90, 1290, 1050, 325, C::Default, C::Default,
             8.25},
            {"Accept", Kind::Button, "&OK", 1260, 1290, 1005, 325, C::Default, C::Default, 8.25},
        });
    valueBox()->raise(); // lies over the lower part of the question
    valueBox()->setValidator(new NumberValidator(kMaxChars, valueBox()));
    valueBox()->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter is installed so that eventFilter sees each key before the box types it.
    valueBox()->installEventFilter(this);
    valueBox()->setFocus();
    connect(okButton(), &QPushButton::clicked, this, [this] { acceptClicked(); });
    connect(cancelButton(), &QPushButton::clicked, this, [this] { reject(); });
}

QString NumberPrompt::priceQuestion()
{
    return QStringLiteral("   Current Price per         Share");
}

QString NumberPrompt::insertLineQuestion(int line)
{
    return QStringLiteral("   Insert a blank line       at line number ") + QString::number(line) +
           QStringLiteral(" ?");
}

QLabel *NumberPrompt::questionLabel() const
{
    return controlAs<QLabel>(controls_, "Label1");
}

QLineEdit *NumberPrompt::valueBox() const
{
    return controlAs<QLineEdit>(controls_, "CurVal");
}

QPushButton *NumberPrompt::okButton() const
{
    return controlAs<QPushButton>(controls_, "Accept");
}

QPushButton *NumberPrompt::cancelButton() const
{
    return controlAs<QPushButton>(controls_, "NoAccept");
}

bool NumberPrompt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == valueBox() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter only moves the focus to "&OK" and does not press it, so a second Enter or
            // Space confirms.
            okButton()->setFocus(Qt::TabFocusReason);
            return true;
        }
        // These keys are left to the box and the dialog, so Escape still reaches the dialog's
        // cancel and erasing is never refused.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false; // access keys, copy and paste (the validator keeps a paste a number)
        // A key with no text, such as an arrow or Home, passes through. A character that
        // filterNumberKey maps to 0 is swallowed with a beep.
        if (!key->text().isEmpty() && filterNumberKey(key->text().at(0).unicode()) == 0) {
            dialogs().beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NumberPrompt::acceptClicked()
{
    // An empty answer is no answer: every caller takes it as a cancel.
    if (valueBox()->text().isEmpty())
        answer_.reset();
    else
        answer_ = valueBox()->text().toStdString();
    accept();
}

void NumberPrompt::reject()
{
    answer_.reset();
    QDialog::reject();
}

std::optional<std::string> NumberPrompt::ask(const QString &question, QWidget *parent)
{
    // The prompt lives on the stack, so its answer is read after runModal returns and before the
    // prompt is destroyed.
    NumberPrompt prompt(question, parent);
    dialogs().runModal(prompt);
    return prompt.answer();
}

} // namespace tw

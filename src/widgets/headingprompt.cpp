#include "widgets/headingprompt.h"

#include "widgets/dialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tw
{

QuotelessValidator::QuotelessValidator(int maxChars, QObject *parent)
    : QValidator(parent), maxChars_(maxChars)
{
}

QValidator::State QuotelessValidator::validate(QString &input, int &pos) const
{
    // A pasted text loses its quotes and line breaks as typed ones are lost.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        const QChar c = input.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            input.remove(i, 1);
            if (i < pos)
                --pos;
        }
    }
    qsizetype chars = 0;
    for (qsizetype i = 0; i < input.size(); ++i)
        if (!input.at(i).isLowSurrogate())
            ++chars;
    // Too long: the text just typed or pasted ends at the cursor, and the
    // text before the change fitted, so cutting the excess just before the
    // cursor keeps what fits of it (a key typed into a full box is refused).
    while (chars > maxChars_ && pos > 0) {
        const qsizetype n = pos >= 2 && input.at(pos - 1).isLowSurrogate() ? 2 : 1;
        input.remove(pos - n, n);
        pos -= static_cast<int>(n);
        --chars;
    }
    return chars <= maxChars_ ? Acceptable : Invalid;
}

HeadingPrompt::HeadingPrompt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NamInput"));
    setupWindow(this, QStringLiteral("Input"), 2565, 4050, 3990, 1425, Colour::Default);
    // A dialog of its owner: modal over it and not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    move(twips(2565), twips(4050));

    using C = Colour;
    controls_ =
        buildControls(this, {
                                {"FName", Kind::Label, " Type in one line header information.", 120,
                                 120, 3705, 735, C::Cyan, C::Default, 8.25, Bordered},
                                {"InFName", Kind::TextBox, "", 240, 510, 3480, 285, C::Yellow},
                                {"Acept", Kind::Button, "Continue &Printout", 300, 1050, 1815, 315},
                                {"NAcept", Kind::Button, "&Cancel", 2640, 1050, 1095, 315},
                            });
    // The answer may become a fund name in a file, where quotes delimit texts.
    answerBox()->setValidator(new QuotelessValidator(32767, answerBox()));
    answerBox()->installEventFilter(this);
    answerBox()->setFocus();
    connect(continueButton(), &QPushButton::clicked, this, [this] { continueClicked(); });
    connect(cancelButton(), &QPushButton::clicked, this, [this] { reject(); });
}

QLabel *HeadingPrompt::questionLabel() const
{
    return qobject_cast<QLabel *>(controls_.value(QStringLiteral("FName")));
}

QLineEdit *HeadingPrompt::answerBox() const
{
    return qobject_cast<QLineEdit *>(controls_.value(QStringLiteral("InFName")));
}

QPushButton *HeadingPrompt::continueButton() const
{
    return qobject_cast<QPushButton *>(controls_.value(QStringLiteral("Acept")));
}

QPushButton *HeadingPrompt::cancelButton() const
{
    return qobject_cast<QPushButton *>(controls_.value(QStringLiteral("NAcept")));
}

bool HeadingPrompt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == answerBox() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("\"")) // dropped
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            continueButton()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HeadingPrompt::continueClicked()
{
    std::string typed = answerBox()->text().toStdString();
    // "1" has always stood for a cancel, typed or not.
    if (typed == "1")
        answer_.reset();
    else
        answer_ = std::move(typed);
    accept();
}

void HeadingPrompt::reject()
{
    answer_.reset();
    QDialog::reject();
}

std::optional<std::string> HeadingPrompt::ask(QWidget *parent, const QString &fNameCaption,
                                              const QString &aceptCaption)
{
    HeadingPrompt prompt(parent);
    if (!fNameCaption.isEmpty())
        prompt.questionLabel()->setText(fNameCaption);
    if (!aceptCaption.isEmpty())
        prompt.continueButton()->setText(aceptCaption);
    dialogs().runModal(prompt);
    return prompt.answer();
}

std::optional<std::string> askPrintoutHeading(bool haveResult, QWidget *tool, const QString &noData)
{
    if (!haveResult) {
        dialogs().message(tool, noData, QStringLiteral("Help"));
        return std::nullopt;
    }
    return HeadingPrompt::ask(tool);
}

} // namespace tw

/*
 * Asks for one line of text that becomes Workspace::ReportHeading. ask presets the heading to "1",
 * and reject writes it again, so only Continue leaves the typed text. Quotes are kept out in three
 * places: the validator, the key filter and the scripted path. When a script is set it replaces
 * exec: its answer fills the box and clicks Continue, and nullopt clicks Cancel.
 */
#include "common/naminput.h"

#include "app/workspace.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tw
{

namespace
{
// Empty by default, in which case ask shows the dialog modally.
NamInput::Script g_script;
} // namespace

QuotelessValidator::QuotelessValidator(int maxChars, QObject *parent)
    : QValidator(parent), maxChars_(maxChars)
{
}

QValidator::State QuotelessValidator::validate(QString &input, int &) const
{
    if (input.contains(QLatin1Char('"')))
        return Invalid;
    qsizetype chars = 0;
    // Low surrogates are skipped, so a pair counts as one character: "a" followed by an emoji has
    // size 3 but counts as 2.
    for (qsizetype i = 0; i < input.size(); ++i)
        if (!input.at(i).isLowSurrogate())
            ++chars;
    return chars <= maxChars_ ? Acceptable : Invalid;
}

NamInput::NamInput(Workspace &ws, QWidget *parent) : QDialog(parent), ws_(ws)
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
    inFName()->setValidator(new QuotelessValidator(32767, inFName()));
    inFName()->installEventFilter(this);
    inFName()->setFocus();
    connect(acept(), &QPushButton::clicked, this, [this] { aceptClicked(); });
    connect(nAcept(), &QPushButton::clicked, this, [this] { reject(); });
}

QLabel *NamInput::fName() const
{
    return qobject_cast<QLabel *>(controls_.value(QStringLiteral("FName")));
}

QLineEdit *NamInput::inFName() const
{
    return qobject_cast<QLineEdit *>(controls_.value(QStringLiteral("InFName")));
}

QPushButton *NamInput::acept() const
{
    return qobject_cast<QPushButton *>(controls_.value(QStringLiteral("Acept")));
}

QPushButton *NamInput::nAcept() const
{
    return qobject_cast<QPushButton *>(controls_.value(QStringLiteral("NAcept")));
}

bool NamInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == inFName() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Consuming the key event keeps the quote out before the validator sees it; pasted text
        // still goes through the validator.
        if (key->text() == QStringLiteral("\"")) // dropped
            return true;
        // Enter moves focus to Continue instead of closing the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            acept()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NamInput::aceptClicked()
{
    ws_.ReportHeading = inFName()->text().toStdString();
    accept();
}

void NamInput::reject()
{
    // "1" is the heading that ask returns for every way out but Continue.
    ws_.ReportHeading.assign(1, '1');
    QDialog::reject();
}

std::string NamInput::ask(Workspace &ws, QWidget *parent, const QString &fNameCaption,
                          const QString &aceptCaption)
{
    NamInput prompt(ws, parent);
    if (!fNameCaption.isEmpty())
        prompt.fName()->setText(fNameCaption);
    if (!aceptCaption.isEmpty())
        prompt.acept()->setText(aceptCaption);
    // Any way out but Acept is a cancel.
    ws.ReportHeading.assign(1, '1');
    if (g_script) {
        if (std::optional<QString> answer = g_script(prompt)) {
            // Quotes are removed here because setText is not checked by the validator.
            prompt.inFName()->setText(QString(*answer).remove(QLatin1Char('"')));
            prompt.acept()->click();
        } else {
            prompt.nAcept()->click();
        }
    } else {
        prompt.exec();
    }
    return ws.ReportHeading;
}

void NamInput::setScript(Script script)
{
    g_script = std::move(script);
}

} // namespace tw

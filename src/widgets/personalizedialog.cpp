#include "widgets/personalizedialog.h"

#include "core/session.h"

#include "core/numfmt.h"
#include "core/settings.h"
#include "core/text.h"
#include "widgets/dialogs.h"
#include "widgets/headingprompt.h"
#include "widgets/printer.h"
#include "widgets/userfiles.h"

#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace tw
{

namespace
{
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Focus that leaves with the whole window (another program activated, a
// menu popping up) is not a move to another control of the dialog.
bool leavesControl(const QFocusEvent *focus)
{
    return focus->reason() != Qt::ActiveWindowFocusReason &&
           focus->reason() != Qt::PopupFocusReason;
}
} // namespace

PersonalizeDialog::PersonalizeDialog(Session &session, QWidget *parent)
    : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setupWindow(this, QStringLiteral("Personalize"), 2880, 1215, 3750, 5160, Colour::LightGrey);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    move(twips(2880), twips(1215));

    // The fixed-pitch font the printouts use, by the name this system gives it.
    const QString fixed = printerFontFamily();
    auto fontCaption = [&fixed](int points) {
        return fixed + QStringLiteral(" 1&%1 point font").arg(points - 10);
    };
    using C = Colour;
    controls_ = buildControls(
        this,
        {
            {"Frame1", Kind::Frame, "Change Printer Font", 240, 150, 3270, 2025, C::LightGrey},
            {"PtrFt0", Kind::Option, "&Standard Printer Font", 180, 360, 2955, 255, C::Default,
             C::Default, 8.25, NoFlags, "Frame1"},
            {"PtrFt1", Kind::Option, fontCaption(10), 180, 760, 2955, 255, C::Default, C::Default,
             8.25, NoFlags, "Frame1"},
            {"PtrFt2", Kind::Option, fontCaption(11), 180, 1140, 2955, 255, C::Default, C::Default,
             8.25, NoFlags, "Frame1"},
            {"PtrFt3", Kind::Option, fontCaption(12), 180, 1560, 2955, 225, C::Default, C::Default,
             8.25, NoFlags, "Frame1"},
            {"Label2", Kind::Label, "  Change Currency Symbol.", 210, 2370, 2955, 285, C::Cyan,
             C::Default, 8.25, Bordered},
            {"InCurrency", Kind::TextBox, "", 3180, 2370, 330, 285, C::Yellow, C::Default, 8.25,
             Centred},
            {"Label3", Kind::Label, "Type in your name", 210, 2820, 3300, 645, C::Cyan, C::Default,
             8.25, Bordered | Centred},
            {"InMyName", Kind::TextBox, "", 300, 3120, 3120, 285, C::Yellow},
            {"Frame2", Kind::Frame, "Printouts go to", 240, 3525, 3270, 1140, C::LightGrey},
            {"PrintTo0", Kind::Option, "The default &printer", 180, 255, 2295, 255, C::Default,
             C::Default, 8.25, NoFlags, "Frame2"},
            {"PrintTo1", Kind::Option, "A P&DF file", 180, 540, 1395, 255, C::Default, C::Default,
             8.25, NoFlags, "Frame2"},
            {"PrintTo2", Kind::Option, "A pre&view first", 180, 825, 1815, 255, C::Default,
             C::Default, 8.25, NoFlags, "Frame2"},
            {"Label1", Kind::Label, "", 0, 4725, 3750, 435, C::LightGrey, C::Default, 8.25,
             Bordered},
            {"exitButton", Kind::Button, "E&xit to Menu", 1020, 4785, 1725, 350, C::Default,
             C::Default, 9.75},
        });

    // Dialog load: the settings as the file holds them now, so that what
    // another copy of the program wrote since is shown, not this copy's
    // older values; the settings in force when there is no whole file.
    const SettingsRead onDisk =
        readSettingsFile(QFile::encodeName(settingsFilePath()).toStdString());
    if (onDisk.complete && onDisk.unreadable.empty())
        session_.apply(onDisk.s);
    started_ = session_.settings();
    const int choice = session_.printerFontChoice;
    fontOption(choice >= 0 && choice <= 3 ? choice : 0)->setChecked(true);
    currencyBox()->setText(QString::fromStdString(session_.currencySymbol));
    nameBox()->setText(QString::fromStdString(session_.ownerName));
    const int where = static_cast<int>(session_.printTo);
    printToOption(where >= 0 && where <= 2 ? where : 0)->setChecked(true);

    // Both texts are written between double quotes in the settings file.
    currencyBox()->setValidator(
        new QuotelessValidator(static_cast<int>(kMaxCurrencySymbolChars), currencyBox()));
    nameBox()->setValidator(
        new QuotelessValidator(static_cast<int>(kMaxOwnerNameChars), nameBox()));
    currencyBox()->installEventFilter(this);
    nameBox()->installEventFilter(this);

    for (int i = 0; i <= 3; ++i)
        connect(fontOption(i), &QRadioButton::clicked, this,
                [this, i] { session_.printerFontChoice = i; });
    for (int i = 0; i <= 2; ++i)
        connect(printToOption(i), &QRadioButton::clicked, this,
                [this, i] { session_.printTo = static_cast<PrintTo>(i); });
    connect(exitButton(), &QPushButton::clicked, this, [this] { saveAndClose(); });
}

QRadioButton *PersonalizeDialog::fontOption(int index) const
{
    return qobject_cast<QRadioButton *>(controls_.value(QStringLiteral("PtrFt%1").arg(index)));
}

QRadioButton *PersonalizeDialog::printToOption(int index) const
{
    return qobject_cast<QRadioButton *>(controls_.value(QStringLiteral("PrintTo%1").arg(index)));
}

QLineEdit *PersonalizeDialog::currencyBox() const
{
    return qobject_cast<QLineEdit *>(controls_.value(QStringLiteral("InCurrency")));
}

QLineEdit *PersonalizeDialog::nameBox() const
{
    return qobject_cast<QLineEdit *>(controls_.value(QStringLiteral("InMyName")));
}

QPushButton *PersonalizeDialog::exitButton() const
{
    return qobject_cast<QPushButton *>(controls_.value(QStringLiteral("exitButton")));
}

bool PersonalizeDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool currency = watched == currencyBox();
    const bool name = watched == nameBox();
    if (!currency && !name)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("\"")) // dropped
            return true;
        if (isEnter(key)) {
            (currency ? static_cast<QWidget *>(nameBox()) : exitButton())
                ->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (currency)
            return currencyKey(key);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (currency && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            currencyBox()->rect().contains(
                static_cast<QMouseEvent *>(event)->position().toPoint())) {
            inputEdited_ = true;
            currencyBox()->clear();
        }
        break;
    case QEvent::FocusOut:
        if (leavesControl(static_cast<QFocusEvent *>(event))) {
            if (currency)
                currencyLostFocus();
            else
                nameLostFocus();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// A key that types, erases, pastes or cuts starts a new symbol: the old one
// goes first. Keys that change nothing (arrows, Delete, Tab, Esc, Ctrl+C,
// Ctrl+A) leave it alone, so copying the symbol does not empty it.
bool PersonalizeDialog::currencyKey(const QKeyEvent *key)
{
    const QString typed = key->text();
    bool edits;
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
        edits = true;
    else if ((key->modifiers() & Qt::ControlModifier) && !(key->modifiers() & Qt::AltModifier))
        edits = false; // a command, not a character (AltGr is Ctrl+Alt on some systems)
    else
        edits = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QStringLiteral("\b"));
    if (!edits)
        return false;
    if (!inputEdited_) {
        currencyBox()->clear();
        inputEdited_ = true;
    }
    return false; // the box types the key
}

void PersonalizeDialog::currencyLostFocus()
{
    if (!inputEdited_)
        return;
    const std::string aligned = rightAlign(firstChars(currencyBox()->text().toStdString(), 2), 2);
    currencyBox()->setText(QString::fromStdString(aligned));
    inputEdited_ = false;
}

void PersonalizeDialog::nameLostFocus()
{
    session_.ownerName = nameBox()->text().toStdString();
    inputEdited_ = false;
}

void PersonalizeDialog::saveAndClose()
{
    if (closing_)
        return;
    closing_ = true;
    // Leaving the dialog leaves the box being edited, also when an access
    // key pressed the button without moving the focus.
    currencyLostFocus();
    nameLostFocus();

    session_.currencySymbol = currencyBox()->text().trimmed().toStdString();
    // Another copy of the program may have written the file since this one
    // read it: only what was changed here goes over what the file holds now.
    const std::string path = QFile::encodeName(settingsFilePath(true)).toStdString();
    const SettingsRead onDisk = readSettingsFile(path);
    const Settings s = onDisk.complete && onDisk.unreadable.empty()
                           ? mergeSettings(onDisk.s, started_, session_.settings())
                           : session_.settings();
    session_.apply(s);
    std::string error;
    // The settings apply for this run either way; the user is told when
    // they could not be kept for the next one.
    if (!writeSettingsFile(path, s, &error))
        dialogs().message(this,
                          QString::fromStdString(error) +
                              QStringLiteral(" Your settings apply until the program ends."),
                          QStringLiteral("Personal Settings"), MsgButtons::Ok, MsgIcon::Warning);
    accept();
}

void PersonalizeDialog::reject()
{
    saveAndClose();
}

} // namespace tw

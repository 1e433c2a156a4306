/*
 * Turns a table of EntrySpec rows into live entry boxes and keeps them in step with their fields.
 * The constructor finds each control by name, makes combo boxes editable and installs this object
 * as the event filter of the box and its line edit. From there, eventFilter sends key presses to
 * keyPress, which passes each character through typed. The first key of an edit empties the box
 * and runs InputsChanged, which must make form_.inputEdited() true so later keys are kept.
 * Focus-out calls leave, which reads the box's leading number into its field, shows it in the
 * Edited shape and ends the form's edit.
 */
#include "widgets/entrybox.h"

#include "core/numfmt.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <stdexcept>

namespace tw
{

namespace
{
// A name missing from `controls` throws instead of returning null, so a wrong table row fails
// while the window is built rather than on first use.
QWidget *lookUp(const Controls &controls, const char *name)
{
    QWidget *w = controls.value(QString::fromLatin1(name));
    if (!w)
        throw std::logic_error(std::string("entry box table names an unknown control: ") + name);
    return w;
}

// Keys that change a box's text in ways other than typing a character: they
// count as an edit, like Delete.
bool editsLikeDelete(const QKeyEvent *e)
{
    return e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
           e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfLine) ||
           e->matches(QKeySequence::DeleteEndOfWord) ||
           e->matches(QKeySequence::DeleteCompleteLine);
}

// Sets the flag for the guard's lifetime and clears it on any exit from the scope. It clears to
// false rather than to the old value, so leave only creates one after checking busy_ is false.
struct Busy {
    explicit Busy(bool &b) : b_(b) { b_ = true; }
    ~Busy() { b_ = false; }
    bool &b_;
};
} // namespace

// The closures hold the address of `value`, so that Currency must outlive every box using this
// field.
EntryField fieldOf(Currency &value)
{
    Currency *at = &value;
    return {[at] { return *at; }, [at](Currency v) { *at = v; }};
}

namespace
{
// Moves the field and presets out of `s`. A pattern given in the shape wins over the factory's.
// limitMessage and limitTitle keep EntrySpec's defaults.
EntrySpec shaped(EntryShape &s, KeyFilter filter, const char *pattern, Affix affix)
{
    return {.box = s.box,
            .field = std::move(s.field),
            .filter = filter,
            .pattern = s.pattern ? s.pattern : pattern,
            .editPattern = s.editPattern,
            .affix = affix,
            .width = s.width,
            .editWidth = s.editWidth,
            .defaultValue = s.defaultValue,
            .presets = std::move(s.presets),
            .enterGoesTo = s.enterGoesTo,
            .flags = s.flags,
            .limit = s.limit};
}
} // namespace

EntrySpec currencyEntry(EntryShape shape)
{
    return shaped(shape, KeyFilter::Number, "####,,###.00", Affix::Currency);
}

EntrySpec percentEntry(EntryShape shape)
{
    return shaped(shape, KeyFilter::Number, "###.00", Affix::Percent);
}

// Limit 0 (not given) becomes 50; a negative limit becomes 0, which leave treats as no limit,
// since it checks only when limit > 0.
EntrySpec yearsEntry(EntryShape shape)
{
    if (shape.limit == 0)
        shape.limit = 50;
    else if (shape.limit < 0)
        shape.limit = 0;
    return shaped(shape, KeyFilter::Digit, "###", Affix::None);
}

EntryBoxes::EntryBoxes(Form &form, const Session &session, const Controls &controls,
                       std::initializer_list<EntrySpec> table, std::function<void()> inputsChanged,
                       QObject *parent)
    : QObject(parent), form_(form), session_(session), inputsChanged_(std::move(inputsChanged))
{
    boxes_.reserve(table.size());
    for (const EntrySpec &spec : table) {
        Box b;
        b.spec = spec;
        b.widget = lookUp(controls, spec.box);
        if (spec.enterGoesTo)
            b.enterTo = lookUp(controls, spec.enterGoesTo);
        // NoInsert keeps typed text from ever being added to the preset list.
        if ((b.combo = qobject_cast<QComboBox *>(b.widget))) {
            b.combo->setEditable(true);
            b.combo->setInsertPolicy(QComboBox::NoInsert);
            // Completion would change what the user typed into a preset.
            b.combo->setCompleter(nullptr);
            b.edit = b.combo->lineEdit();
        } else if (!(b.edit = qobject_cast<QLineEdit *>(b.widget))) {
            throw std::logic_error(
                std::string("entry box is neither a text box nor a combo box: ") + spec.box);
        }
        b.edit->setContextMenuPolicy(Qt::NoContextMenu);
        b.edit->setAcceptDrops(false);
        // Both the combo box and its inner line edit are filtered; find maps either back to the
        // same Box.
        b.widget->installEventFilter(this);
        if (b.edit != b.widget)
            b.edit->installEventFilter(this);
        // A box destroyed with its window (focus and all) is forgotten
        // before it could be read into inputs that are gone.
        connect(b.widget, &QObject::destroyed, this, [this](QObject *gone) {
            for (Box &x : boxes_)
                if (x.widget == gone)
                    x.dead = true;
        });
        boxes_.push_back(std::move(b));
    }
    // Connected after the table is complete. The lambda captures the index, not a Box reference,
    // and looks the box up in boxes_ when the signal arrives.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (!boxes_[i].combo)
            continue;
        connect(boxes_[i].combo, &QComboBox::activated, this,
                [this, i](int item) { chosen(boxes_[i], item); });
    }
}

// A linear search by name; an unknown name throws std::logic_error.
const EntryBoxes::Box &EntryBoxes::at(const char *box) const
{
    for (const Box &b : boxes_)
        if (std::string_view(b.spec.box) == box)
            return b;
    throw std::logic_error(std::string("no entry box named ") + box);
}

QString EntryBoxes::formatted(const char *box, Shape shape) const
{
    return formatted(at(box), shape);
}

// The Edited shape takes editPattern and editWidth only when they are set, otherwise the load
// ones. With Currency, the symbol and the number are aligned together. With Percent, only the
// number is aligned to `width` and "%" follows it.
QString EntryBoxes::formatted(const Box &b, Shape shape) const
{
    const EntrySpec &s = b.spec;
    const bool edited = shape == Shape::Edited;
    const char *pattern = (edited && s.editPattern) ? s.editPattern : s.pattern;
    const int width = (edited && s.editWidth > 0) ? s.editWidth : s.width;
    const std::string number = formatNumber(s.field.get(), pattern ? pattern : "");
    auto align = [width](const std::string &t) { return width > 0 ? rightAlign(t, width) : t; };
    std::string out;
    switch (s.affix) {
    case Affix::Currency:
        out = align(session_.currencySymbol + number);
        break;
    case Affix::Percent:
        out = align(number) + "%";
        break;
    case Affix::None:
        out = align(number);
        break;
    }
    return QString::fromStdString(out);
}

void EntryBoxes::show(const char *box, Shape shape)
{
    show(at(box), shape);
}

void EntryBoxes::show(const Box &b, Shape shape)
{
    b.edit->setText(formatted(b, shape));
    // The cursor goes to the start so the beginning of a right-aligned value is the part in view.
    b.edit->setCursorPosition(0);
    showWhole(b.edit);
}

void EntryBoxes::refresh()
{
    for (const Box &b : boxes_)
        show(b, Shape::Load);
}

// Each combo is cleared before its presets are added, so calling this again does not duplicate the
// list.
void EntryBoxes::loadDefaults()
{
    for (Box &b : boxes_) {
        b.spec.field.set(Currency::fromDouble(b.spec.defaultValue));
        if (b.combo) {
            b.combo->clear();
            b.combo->addItems(b.spec.presets);
        }
        show(b, Shape::Load);
    }
}

EntryBoxes::Box *EntryBoxes::find(const QObject *watched)
{
    for (Box &b : boxes_)
        if (b.widget == watched || b.edit == watched)
            return &b;
    return nullptr;
}

bool EntryBoxes::eventFilter(QObject *watched, QEvent *event)
{
    Box *b = find(watched);
    // A box whose widget was destroyed lets every event through untouched.
    if (!b || b->dead)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // A combo box hands its keys to its line edit directly; they are
        // seen here once, on the widget that has the focus.
        if (watched == b->widget)
            return keyPress(*b, static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the preset list or switching windows is not leaving the box.
        if (watched == b->widget && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            leave(*b);
        return false;
    }
    case QEvent::Wheel:
        // The wheel must not change a list that is not being edited.
        return b->combo && !b->combo->hasFocus();
    // Press and release are both swallowed for the middle button.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // No pasting of the selection with the middle button.
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

// The order of the checks matters: Paste and the edit keys are handled before the modifier test,
// which passes any other Ctrl, Alt or Meta combination on to Qt. A true return swallows the key.
// Since typed returns true when a key lands, a refused key is swallowed.
bool EntryBoxes::keyPress(Box &b, QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        paste(b);
        return true;
    }
    if (editsLikeDelete(e)) {
        runInputsChanged();
        return false;
    }
    if (e->matches(QKeySequence::DeleteStartOfWord)) // Ctrl+Backspace, the DEL character
        return !typed(b, 127, false);
    // Alt+letter is an access key, never text for the box, even when no
    // button took it.
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) &&
        !e->text().isEmpty())
        return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (b.enterTo) {
            // Qt sends no focus-out while its window is not the active one
            // (a desktop without a window manager): leave the box ourselves.
            if (!b.widget->window()->isActiveWindow())
                leave(b);
            b.enterTo->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case Qt::Key_Delete:
        runInputsChanged();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Backspace:
        // Backspace goes to the filter as code 8, like any other key.
        return !typed(b, 8, false);
    default:
        break;
    }
    if (e->text().isEmpty())
        return false; // arrows, Home, End, function keys: they type nothing
    // Only the first UTF-16 unit of the key's text is filtered.
    return !typed(b, e->text().at(0).unicode(), false);
}

// With AllowMinus, '-' sets the text to "-" itself and returns false, so the caller swallows the
// key without typing a second minus.
bool EntryBoxes::typed(Box &b, int code, bool quiet)
{
    if ((b.spec.flags & AllowMinus) && code == '-') {
        b.edit->clear();
        runInputsChanged();
        b.edit->setText(QStringLiteral("-"));
        return false;
    }
    const int admitted =
        b.spec.filter == KeyFilter::Digit ? filterDigitKey(code) : filterNumberKey(code);
    if (admitted == 0 && !quiet)
        dialogs().beep();
    // The first key of an edit empties the box whether or not the filter admitted it.
    // InputsChanged must then make inputEdited() true, or each later key would empty the box
    // again.
    if (!form_.inputEdited()) {
        b.edit->clear();
        runInputsChanged();
    }
    return admitted != 0;
}

// Each pasted character goes through typed quietly. Admitted printable characters are inserted,
// while admitted control codes (below 32, or DEL) are dropped. A '-' taken by AllowMinus is not
// counted as refused. At most one beep follows the whole paste.
void EntryBoxes::paste(Box &b)
{
    const QString pasted = QApplication::clipboard()->text();
    bool refused = false;
    for (QChar ch : pasted) {
        const int code = ch.unicode();
        if (typed(b, code, true)) {
            if (code >= 32 && code != 127)
                b.edit->insert(QString(ch));
        } else if (!((b.spec.flags & AllowMinus) && code == '-')) {
            refused = true;
        }
    }
    if (refused)
        dialogs().beep();
}

void EntryBoxes::chosen(Box &b, int item)
{
    // Ignores an index outside the list, such as -1.
    if (item < 0 || item >= b.combo->count())
        return;
    b.edit->setText(b.combo->itemText(item));
    runInputsChanged();
}

void EntryBoxes::runInputsChanged()
{
    if (inputsChanged_)
        inputsChanged_();
}

void EntryBoxes::leave(Box &b)
{
    // Nothing to read into once the tool has released its inputs.
    if (busy_ || released_)
        return;
    // While busy_ is set, a nested leave triggered by the message box below or by a callback
    // returns at once.
    Busy guard(busy_);
    QWidget *window = b.widget->window();
    // The limit is checked even when nothing was edited. Example: limit 50 and text "75" shows the
    // message and puts "50" back. If no edit is under way, the field is still not written.
    if (b.spec.limit > 0) {
        if (readLeadingNumber(b.edit->text().toStdString()) > b.spec.limit) {
            dialogs().message(window, QString::fromUtf8(b.spec.limitMessage),
                              QString::fromUtf8(b.spec.limitTitle), MsgButtons::Ok);
            b.edit->setText(QString::fromStdString(formatNumber(b.spec.limit, "")));
        }
    }
    if (!form_.inputEdited())
        return;
    std::optional<Currency> value = readLeadingCurrency(b.edit->text().toStdString());
    // No value means the leading number did not fit in a Currency; after the message, zero is
    // stored.
    if (!value) {
        // Too large for the currency type: refuse rather than keep a wrapped value.
        dialogs().message(window, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"),
                          MsgButtons::Ok);
        value = Currency();
    }
    // Order: the field is written first, then show reads it back through the field's getter, then
    // the form's edit ends.
    b.spec.field.set(*value);
    show(b, Shape::Edited);
    form_.endEdit();
}

} // namespace tw

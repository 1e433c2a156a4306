#pragma once
// The entry boxes of the calculators and dialogs: small text boxes or
// editable combo boxes that take one number each. The first key typed
// throws the shown value away (and runs the window's InputsChanged), only
// keys that can form a number are admitted, and leaving the box reads its
// leading number into inputs and shows it again formatted and right-aligned.
// One EntryBoxes object serves all boxes of a window, because the window's
// one "input edited" flag serves them all.
//
// Pasted text goes through the same key filter character by character
// (refused characters are left out, with one beep), so no way of typing
// bypasses the filter.

#include "core/currency.h"
#include "core/session.h"
#include "widgets/controltable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tw
{

enum class KeyFilter { Digit, Number };
enum class Affix {
    None,     // the number right-aligned
    Currency, // the currency symbol and the number, right-aligned together
    Percent,  // the number right-aligned, then "%"
};
enum EntryFlag : unsigned {
    NoEntryFlags = 0,
    AllowMinus = 1, // "-" always empties the box, runs InputsChanged and starts the entry
};

// The message of a years box left above its limit.
inline constexpr const char *kYearsLimitMessage = "Wrong entry, 50 year limit.";

// Where a box's number lives: read to show it, written when the user
// leaves the box after an edit.
struct EntryField {
    std::function<Currency()> get;
    std::function<void(Currency)> set;
};
// The field `value` (a member of the window's typed input, which outlives
// its boxes).
EntryField fieldOf(Currency &value);

// One row of a window's entry-box table. Write rows with designated
// initializers ({.box = "InTerm", .field = fieldOf(input_.years), ...}) so
// each reads by name, or with the shape factories below.
struct EntrySpec {
    const char *box;  // control name: a text box or an editable combo box
    EntryField field; // the number the box shows and fills
    KeyFilter filter;
    const char *pattern;     // number pattern at load (and for show())
    const char *editPattern; // pattern after an edit; nullptr: the same
    Affix affix;
    int width;               // rightAlign width at load; 0: no padding
    int editWidth;           // width after an edit; 0: the same
    double defaultValue;     // stored and shown by loadDefaults()
    QStringList presets;     // a combo box's list, in order
    const char *enterGoesTo; // control name that Enter sends the focus to
    unsigned flags = NoEntryFlags;
    // Leaving the box with a number above `limit` (when it is above 0) shows
    // `limitMessage` (title `limitTitle`) and brings the box back to `limit`.
    double limit = 0;
    const char *limitMessage = kYearsLimitMessage;
    const char *limitTitle = "Help";
};

// The three shapes most boxes take, with what differs named. A shape's
// pattern, filter and affix are its own unless `pattern` is given.
struct EntryShape {
    const char *box;
    EntryField field;
    double defaultValue;
    const char *enterGoesTo;
    int width = 13;
    int editWidth = 0;
    QStringList presets = {};
    const char *pattern = nullptr;
    const char *editPattern = nullptr;
    unsigned flags = NoEntryFlags;
    double limit = 0;
};
// An amount: "####,,###.00" after the currency symbol.
EntrySpec currencyEntry(EntryShape shape);
// A rate: "###.00" before "%".
EntrySpec percentEntry(EntryShape shape);
// A whole number of years, digits only, refused above 50 unless another
// limit is given (a negative limit: none).
EntrySpec yearsEntry(EntryShape shape);

class EntryBoxes : public QObject
{
  public:
    // Which pattern and width a value is shown with.
    enum class Shape { Load, Edited };

    // What the boxes may see and change of their window's form: whether an
    // input is being edited (the window's InputsChanged starts an edit;
    // leaving the box ends it).
    class Form
    {
      public:
        virtual bool inputEdited() const = 0;
        virtual void endEdit() = 0;

      protected:
        ~Form() = default;
    };

    // Looks the boxes and Enter targets up by name in `controls` (a missing
    // name is a programming error: std::logic_error). The boxes read and
    // fill their fields, and share the window's `form`; amounts show the
    // session's currency symbol. `inputsChanged` is the window's
    // InputsChanged routine; it must start an edit of `form`.
    EntryBoxes(Form &form, const Session &session, const Controls &controls,
               std::initializer_list<EntrySpec> table, std::function<void()> inputsChanged,
               QObject *parent = nullptr);

    // Stores every box's default in its field, fills the preset lists and
    // shows the values with the load shape.
    void loadDefaults();
    // Shows the stored value of the box named `box`.
    void show(const char *box, Shape shape = Shape::Load);
    // Shows every box's stored value with the load shape.
    void refresh();
    // The text show() would put into the box.
    QString formatted(const char *box, Shape shape) const;

    // The window let its inputs go: leaving a box from now on reads nothing.
    void release() { released_ = true; }

    void setInputsChanged(std::function<void()> routine) { inputsChanged_ = std::move(routine); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct Box {
        EntrySpec spec;
        QWidget *widget = nullptr; // what has the focus: the line edit or the combo box
        QLineEdit *edit = nullptr;
        QComboBox *combo = nullptr;
        QWidget *enterTo = nullptr;
        bool dead = false;
    };

    Box *find(const QObject *watched);
    const Box &at(const char *box) const;
    void show(const Box &b, Shape shape);
    QString formatted(const Box &b, Shape shape) const;
    bool keyPress(Box &b, QKeyEvent *e);
    // The typed-key cycle for one character code; true when the key lands.
    bool typed(Box &b, int code, bool quiet);
    void paste(Box &b);
    void leave(Box &b);
    void chosen(Box &b, int item);
    void runInputsChanged();

    Form &form_;
    const Session &session_;
    std::vector<Box> boxes_;
    std::function<void()> inputsChanged_;
    bool busy_ = false; // inside our own message box or callback
    bool released_ = false;
};

} // namespace tw

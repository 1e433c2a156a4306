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
#include "core/tables.h"
#include "widgets/controls.h"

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

// One row of a window's entry-box table. Write rows with designated
// initializers ({.box = "InTerm", .index = 4, ...}) so each reads by name.
struct EntrySpec {
    const char *box; // control name: a text box or an editable combo box
    int index;       // element of inputs
    KeyFilter filter;
    const char *pattern;     // number pattern at load (and for show())
    const char *editPattern; // pattern after an edit; nullptr: the same
    Affix affix;
    int width;               // RightAlign width at load; 0: no padding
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

class EntryBoxes : public QObject
{
  public:
    // Which pattern and width a value is shown with.
    enum class Shape { Load, Edited };

    // Looks the boxes and Enter targets up by name in `controls` (a missing
    // name is a programming error: std::logic_error). The boxes read into and
    // show the window's `inputs`, and share its `inputEdited` flag; amounts
    // show the session's currency symbol. `inputsChanged` is the window's
    // InputsChanged routine; it must set `inputEdited`.
    EntryBoxes(Array1<Currency> &inputs, bool &inputEdited, const Session &session,
               const Controls &controls, std::initializer_list<EntrySpec> table,
               std::function<void()> inputsChanged, QObject *parent = nullptr);

    // Stores every box's default in inputs, fills the preset lists and shows
    // the values with the load shape.
    void loadDefaults();
    // Shows the stored value of the box of inputs element `index`.
    void show(int index, Shape shape = Shape::Load);
    // Shows every box's stored value with the load shape.
    void refresh();
    // The text show() would put into the box.
    QString formatted(int index, Shape shape) const;

    QWidget *box(int index) const;
    QString text(int index) const;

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
    const Box &at(int index) const;
    bool keyPress(Box &b, QKeyEvent *e);
    // The typed-key cycle for one character code; true when the key lands.
    bool typed(Box &b, int code, bool quiet);
    void paste(Box &b);
    void leave(Box &b);
    void chosen(Box &b, int item);
    void runInputsChanged();

    Array1<Currency> &inputs_;
    bool &inputEdited_;
    const Session &session_;
    std::vector<Box> boxes_;
    std::function<void()> inputsChanged_;
    bool busy_ = false; // inside our own message box or callback
};

} // namespace tw

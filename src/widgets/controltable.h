#pragma once
// Builds a window's controls from a table that reads like the window's
// layout: name, kind, caption, twips rectangle, colours, font. The window
// itself is set up, placed and grown by widgets/controls.h.

#include "widgets/colours.h"
#include "widgets/controls.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <string_view>

namespace tw
{

enum class Kind {
    Label,     // QLabel
    TextBox,   // QLineEdit
    ComboBox,  // editable QComboBox
    Button,    // QPushButton; Enter presses it as well as Space
    Option,    // QRadioButton
    Frame,     // QGroupBox (its caption is the frame's title)
    ListBox,   // QListWidget
    HelpPanel, // read-only multi-line QPlainTextEdit with a vertical scroll bar
    Grid,      // the result grid (widgets/grid.h)
};

enum Flag : unsigned {
    NoFlags = 0,
    Bordered = 1,
    Centred = 2,
    Hidden = 4,
    AutoSize = 8, // label sizes itself to its text
    RightText = 16,
};

struct ControlSpec {
    const char *name;
    Kind kind;
    QString caption;
    int left, top, width, height; // twips
    Colour back = Colour::Default;
    Colour fore = Colour::Default;
    double fontPoints = 8.25;
    unsigned flags = NoFlags;
    const char *parent = nullptr; // name of a Frame control, or the window
};

using Controls = QHash<QString, QWidget *>;

// A control of a built table by name, as the kind the table made it.
template <typename T> T *controlAs(const Controls &controls, const char *name)
{
    return qobject_cast<T *>(controls.value(QString::fromLatin1(name)));
}

// An engine text (UTF-8) for a control.
inline QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Creates the controls in table order (which is also the Tab order of the
// focusable ones unless the window changes it) and returns them by name.
// Buttons and option buttons are guarded (widgets/guard.h): Enter presses
// them as Space does, and their access key presses them at once.
Controls buildControls(QWidget *window, std::initializer_list<ControlSpec> table);

} // namespace tw

#pragma once
// Builds a window's controls from a table that reads like the window's
// layout: name, kind, caption, twips rectangle, colours, font. Sizes are in
// twips (1440 to the logical inch) and converted to pixels here and only here.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <string_view>

class QStyle;
class QWidget;

namespace tw
{

// 1440 twips to the logical inch at 96 dots: 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
int twips(int t);
QRect twipsRect(int left, int top, int width, int height);

enum class Colour { Default, Blue, Cyan, Yellow, Green, LightGrey, Black, Red, White };
QColor colourOf(Colour c);

// The window fonts: "MS Sans Serif" becomes the platform's sans bold;
// "Courier New" becomes Liberation Mono (same metrics).
QFont sansBold(double points);
QFont serifBold(double points);
QFont monoFont(double points, bool bold);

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

// A fixed-size tool window placed at left,top with a client area of
// width x height twips, without minimise, maximise or close buttons. A
// window too narrow for its caption is made wide enough for it
// (titleBarWidth); the window places its controls in the extra width.
void setupWindow(QWidget *window, const QString &caption, int left, int top, int width, int height,
                 Colour background, double fontPoints = 9.75);

// Lets a tool window built by setupWindow and buildControls grow: it opens
// at its table size (or wider where its title or a grid needs it, as far
// as the screen allows), on the screen, and can be resized and maximised,
// never below its opening size. The controls of its table keep their
// places by rules read from the table's geometry:
// - the grids, lists, help panels and charts shown at the start take the
//   extra room (a panel hidden at the start stretches the same way);
// - a control as wide (or as high) as one of them, or spanning all of
//   them, stretches with them (button strips, headings over a grid);
// - a control beside them keeps its place from the top, and one that
//   reaches down to their bottom edge reaches down with them (the entry
//   column beside a result grid);
// - any other control keeps its size and moves in proportion, so rows of
//   buttons spread along their edge and nothing comes to overlap;
// - a control lying on an earlier one (a box on its label, a button on its
//   strip), or a label that sizes itself to its text and sits against an
//   earlier one, moves with it.
// Call once all the controls are built.
void letWindowGrow(QWidget *window);

// The rectangle (pixels) a control was given by its table, before any
// growing; an invalid rectangle for a control made otherwise.
QRect tableRect(const QWidget *control);

// Places a control made outside a control table (the graph window's chart)
// at a twips rectangle, as the table would; `grows`: it takes the extra room
// of a growing window like a grid.
void placeControl(QWidget *control, int left, int top, int width, int height, bool grows);

// The width in pixels a window needs for `title` to show whole in its title
// bar: the title in the title bar's font, and room for the icon and buttons
// that window managers put beside it (some draw them whatever the window
// asks for).
int titleBarWidth(const QString &title);

// Shows the text of a text box or a label whole: when it is wider than the
// control, the control's font is made smaller until it fits (and goes back
// to the table's size when the text fits again). Call after setting a figure.
void showWhole(QWidget *control);

// Sets the background colour of any widget.
void setBackground(QWidget *w, Colour c);

// The program's style: `base` (the platform's choice), except that the
// keyboard focus always shows. The standard style marks a focused control
// only after the Tab key was used in its window, so a button focused by the
// program, a click or an access key, and a button with its own colour, look
// the same focused or not. The application takes ownership.
QStyle *focusMarkStyle(QStyle *base);

} // namespace tw

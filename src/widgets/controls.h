#pragma once
// Where a window's controls stand: a tool window set up at its table size,
// its controls placed at twips rectangles, and the window let grow with its
// controls keeping their places. Sizes are in twips (widgets/twips.h).

#include "widgets/colours.h"
#include "widgets/twips.h"

#include <QRect>
#include <QString>

class QWidget;

namespace tw
{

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
// - a control beside them keeps its size and its place from the top, as
//   does one stacked right under it in the same column (the entry boxes
//   and their labels beside a result grid);
// - any other control keeps its size and moves with the controls in line
//   with it as one group (a row of buttons on its strip stays together,
//   centred on the strip and spaced as it opened);
// - a control lying on an earlier one (a box on its label, a button on its
//   strip), or a label that sizes itself to its text and sits against an
//   earlier one, moves with it;
// - in a window where nothing grows, all the controls stay together as one
//   block, centred.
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

// A label that sizes itself to its text: a growing window moves it by its
// start, not its centre.
void setSizesItself(QWidget *control);

} // namespace tw

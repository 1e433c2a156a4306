#pragma once
// The colours the window tables name, and how a widget takes them.

#include <QColor>

class QWidget;

namespace tw
{

enum class Colour { Default, Blue, Cyan, Yellow, Green, LightGrey, Black, Red, White };
QColor colourOf(Colour c);

// Sets the background colour of any widget (Default leaves it as it is).
void setBackground(QWidget *w, Colour c);
// Sets the colour of a widget's text (Default leaves it as it is).
void setForeground(QWidget *w, Colour c);

} // namespace tw

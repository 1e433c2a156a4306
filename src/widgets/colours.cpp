/*
 * Maps the program's named colours onto fixed RGB values and puts them into a widget's palette.
 * colourOf() returns an invalid QColor for Default. setBackground() and setForeground() return at
 * once for Default, so the widget keeps the colours it inherits; otherwise they change only the
 * roles they set.
 */
#include "widgets/colours.h"

#include <QPalette>
#include <QWidget>

namespace tw
{

QColor colourOf(Colour c)
{
    switch (c) {
    case Colour::Blue:
        return QColor(0, 0, 128);
    case Colour::Cyan:
        return QColor(0, 255, 255);
    case Colour::Yellow:
        return QColor(255, 255, 0);
    case Colour::Green:
        return QColor(0, 255, 0);
    case Colour::LightGrey:
        return QColor(192, 192, 192);
    case Colour::Black:
        return QColor(0, 0, 0);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::White:
        return QColor(255, 255, 255);
    case Colour::Default:
        break;
    }
    return QColor();
}

void setBackground(QWidget *w, Colour c)
{
    if (c == Colour::Default)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colourOf(c));
    // A window's palette is inherited by its buttons and boxes, which keep
    // their own colours unless they are given one themselves.
    if (!w->isWindow()) {
        p.setColor(QPalette::Base, colourOf(c));
        p.setColor(QPalette::Button, colourOf(c));
    }
    w->setPalette(p);
    // Without this the Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
}

void setForeground(QWidget *w, Colour c)
{
    if (c == Colour::Default)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colourOf(c));
    p.setColor(QPalette::Text, colourOf(c));
    p.setColor(QPalette::ButtonText, colourOf(c));
    w->setPalette(p);
}

} // namespace tw

/*
 * Text helpers for the grid: the widest unbreakable piece of a heading, found through QTextLayout;
 * figure cells, told apart by counting digits and letters; and headings with their blanks
 * collapsed.
 */
#include "widgets/gridtext.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace tw
{

qreal widestUnbreakable(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A zero line width puts one unbreakable piece on each line, so the widest natural line
        // width is the widest piece.
        line.setLineWidth(0);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

bool isFigureText(const QString &text)
{
    // Example: "$1,200" has 4 digits and no letters, so it is a figure. "Total" is refused at its
    // fourth letter.
    int digits = 0, letters = 0;
    for (const QChar ch : text) {
        if (ch.isDigit())
            ++digits;
        else if (ch.isLetter() && ++letters > 3)
            return false;
    }
    return digits > 0;
}

QString shownHeading(const QString &text)
{
    return text.simplified();
}

} // namespace tw

/*
 * Draws the program's icon at run time: a blue 32-pixel square with a cyan frame and a yellow
 * dollar sign centred on it.
 */
#include "widgets/programicon.h"

#include "widgets/colours.h"
#include "widgets/fonts.h"

#include <QPainter>
#include <QPixmap>

namespace tw
{

QIcon programIcon()
{
    QPixmap pix(32, 32);
    pix.fill(colourOf(Colour::Blue));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colourOf(Colour::Cyan), 2));
    p.drawRect(QRectF(2, 2, 28, 28));
    QFont f = serifBold(18);
    // The pixel size replaces the point size given to serifBold, so the sign fills the 32-pixel
    // square alike on any screen resolution.
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(colourOf(Colour::Yellow));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("$"));
    p.end();
    return QIcon(pix);
}

} // namespace tw

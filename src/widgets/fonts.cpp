#include "widgets/fonts.h"

#include <QtGlobal>

namespace tw
{

namespace
{
// Points to pixels at the 96 dots of the twips conversion, so text keeps
// its size relative to the controls on every screen.
QFont sized(QFont f, double points)
{
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    return f;
}
} // namespace

QFont sansBold(double points)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    return sized(f, points);
}

QFont serifBold(double points)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    return sized(f, points);
}

QFont monoFont(double points, bool bold)
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(bold);
    f.setPointSizeF(points);
    return f;
}

} // namespace tw

#pragma once
// The window fonts: "MS Sans Serif" becomes the platform's sans bold;
// "Courier New" becomes Liberation Mono (same metrics).

#include <QFont>

namespace tw
{

QFont sansBold(double points);
QFont serifBold(double points);
QFont monoFont(double points, bool bold);

} // namespace tw

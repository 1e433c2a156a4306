#pragma once
// The window tables give sizes in twips (1440 to the logical inch); they
// become pixels here and only here.

#include <QRect>

namespace tw
{

// 1440 twips to the logical inch at 96 dots: 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;

inline int twips(int t)
{
    return (t + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace tw

#pragma once
// The program's icon, for the windows of the program and of its help viewer
// (drawn, so there is no image file to ship).

#include <QIcon>

namespace tw
{

QIcon programIcon();

} // namespace tw

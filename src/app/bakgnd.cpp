#include "app/bakgnd.h"

#include "common/controls.h"

namespace tw
{

namespace
{
Bakgnd *g_backdrop = nullptr;
} // namespace

Bakgnd::Bakgnd(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bakgnd"));
    setupWindow(this, QStringLiteral("Thriftwell Win95"), 60, 345, 9480, 6360, Colour::Blue);
    // Never takes the focus from the menu or a tool in front of it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    if (!g_backdrop)
        g_backdrop = this;
}

Bakgnd::~Bakgnd()
{
    if (g_backdrop == this)
        g_backdrop = nullptr;
}

void showBackdrop()
{
    if (g_backdrop)
        g_backdrop->show();
}

} // namespace tw

#include "app/backdrop.h"

#include "widgets/controls.h"

#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>) && __has_include(<dlfcn.h>)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#define TW_BACKDROP_X11 1
#endif
#endif

namespace tw
{

namespace
{

#ifdef TW_BACKDROP_X11
// Asks the window manager, before the window is mapped, to leave it out of
// the task bar and the window switcher (_NET_WM_STATE_SKIP_TASKBAR and
// _SKIP_PAGER; Qt keeps these when it writes its own states at mapping).
// Through the X library that Qt's X11 platform has loaded, so the program
// needs no X library of its own; on other platforms nothing is done.
void skipTaskbarX11(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    void *lib = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        return;
    auto intern = reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(lib, "xcb_intern_atom"));
    auto reply =
        reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(lib, "xcb_intern_atom_reply"));
    auto change =
        reinterpret_cast<decltype(&xcb_change_property)>(dlsym(lib, "xcb_change_property"));
    auto flush = reinterpret_cast<decltype(&xcb_flush)>(dlsym(lib, "xcb_flush"));
    if (intern && reply && change && flush) {
        auto atom = [&](const char *name) -> xcb_atom_t {
            xcb_intern_atom_reply_t *r =
                reply(c, intern(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
            return a;
        };
        const xcb_atom_t state = atom("_NET_WM_STATE");
        const xcb_atom_t skip[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                   atom("_NET_WM_STATE_SKIP_PAGER")};
        if (state != XCB_ATOM_NONE && skip[0] != XCB_ATOM_NONE && skip[1] != XCB_ATOM_NONE) {
            change(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), state,
                   XCB_ATOM_ATOM, 32, 2, skip);
            flush(c);
        }
    }
    dlclose(lib);
}
#endif
} // namespace

Backdrop::Backdrop(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bakgnd"));
    setupWindow(this, QStringLiteral("Thriftwell"), 60, 345, 9480, 6360, Colour::Blue);
    // Never takes the focus from the menu or a tool in front of it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void Backdrop::setVisible(bool visible)
{
    // The main menu stands for the program in the task bar: listing the
    // backdrop of the same title too would show the program twice. The
    // window manager forgets the request when the window is hidden.
#ifdef TW_BACKDROP_X11
    if (visible && !isVisible())
        skipTaskbarX11(this);
#endif
    QWidget::setVisible(visible);
}

} // namespace tw

#pragma once
// A window acts only while it can be used: visible, enabled, no modal dialog
// over it. Its buttons drop the keys meant for them meanwhile, and once a
// command is done the window gets the keys back.

class QAbstractButton;
class QWidget;

namespace tw
{

// Whether the window of `w` may act on a key or click now: it is visible and
// enabled, and no modal dialog is up other than the window itself.
bool windowMayAct(const QWidget *w);

// Whether a modal dialog other than `window` itself is up: a window must not
// close or unload under it.
bool modalDialogOver(const QWidget *window);

// Makes a button act at once on its access key (after taking the focus, so
// the box being typed in is read first), makes Enter press it as Space does,
// and drops every key meant for it while its window may not act. Once the
// press's handler is done, its window gets the keys back if nothing has them
// (giveKeysBack).
void guardButton(QAbstractButton *button);

// For `window`, still up after a command: when no window has the keys (a
// dialog the command opened has closed and the window manager gave the focus
// to no one), the window takes them. Does nothing while a modal dialog is up
// or another window has the keys.
void giveKeysBack(QWidget *window);

} // namespace tw

#include "widgets/guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace tw
{

bool windowMayAct(const QWidget *w)
{
    if (!w)
        return false;
    const QWidget *window = w->window();
    if (!window->isVisible() || !window->isEnabled())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == window;
}

bool modalDialogOver(const QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window;
}

void giveKeysBack(QWidget *window)
{
    if (!window || !window->isVisible() || !window->isEnabled() ||
        QApplication::activeModalWidget())
        return;
    QWidget *active = QApplication::activeWindow();
    // Another window has them: the command opened it for them.
    if (active && active->isVisible())
        return;
    // Qt puts the focus back on the window's focused control, or on the next
    // one when that was hidden or disabled meanwhile.
    window->activateWindow();
}

namespace
{

class ButtonGuard : public QObject
{
  public:
    explicit ButtonGuard(QAbstractButton *button) : QObject(button), button_(button) {}
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The button is known, not cast from `obj`: events also come while
        // it is being destroyed, when it is no longer a button.
        if (obj != button_)
            return false;
        QAbstractButton *b = button_;
        switch (ev->type()) {
        case QEvent::Shortcut: {
            if (static_cast<QShortcutEvent *>(ev)->isAmbiguous())
                return false; // Qt moves the focus between the buttons
            // Qt would press it after a delay, by which time a second key may
            // have hidden or covered the window: press it now or not at all.
            if (!windowMayAct(b) || !b->isEnabled())
                return true;
            QPointer<QAbstractButton> alive(b);
            // The focus first, so the entry box being typed in is read.
            if (b->focusPolicy() & Qt::TabFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            QPointer<QWidget> window(b->window());
            if (alive && alive->isEnabled() && windowMayAct(alive))
                alive->click();
            giveKeysBack(window);
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (!windowMayAct(b))
                return true;
            auto *ke = static_cast<QKeyEvent *>(ev);
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
                ke->modifiers() == Qt::NoModifier) {
                if (ev->type() == QEvent::KeyPress && b->isEnabled()) {
                    QPointer<QWidget> window(b->window());
                    b->click();
                    giveKeysBack(window);
                }
                return true;
            }
            // Space presses the button held down on its release.
            if (ev->type() == QEvent::KeyRelease && ke->key() == Qt::Key_Space &&
                !ke->isAutoRepeat() && b->isDown())
                return deliverThenGiveKeysBack(ev);
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (!windowMayAct(b))
                return true;
            if (static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton && b->isDown())
                return deliverThenGiveKeysBack(ev);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return !windowMayAct(b);
        default:
            return false;
        }
    }

  private:
    // Lets the button have an event that may press it (and run a command
    // with a dialog of its own), then gives the keys back.
    bool deliverThenGiveKeysBack(QEvent *ev)
    {
        if (delivering_)
            return false;
        QPointer<ButtonGuard> self(this);
        QPointer<QWidget> window(button_->window());
        delivering_ = true;
        QCoreApplication::sendEvent(button_, ev);
        if (!self)
            return true; // the command deleted the button
        delivering_ = false;
        giveKeysBack(window);
        return true;
    }

    QAbstractButton *button_;
    bool delivering_ = false;
};

} // namespace

void guardButton(QAbstractButton *button)
{
    button->installEventFilter(new ButtonGuard(button));
}

} // namespace tw

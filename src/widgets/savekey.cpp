#include "widgets/savekey.h"

#include "widgets/windowtitle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tw
{

SaveKey::SaveKey(QWidget *home, std::function<void(QWidget *window)> save)
    : QObject(home), home_(home), save_(std::move(save))
{
    // Seen before any window's own filters, which drop keys a box does not take.
    qApp->installEventFilter(this);
}

SaveKey::~SaveKey()
{
    qApp->removeEventFilter(this);
}

bool SaveKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!key->matches(QKeySequence::Save) || !watched->isWidgetType() || !home_)
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (!opensFrom(window, home_))
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so that the key comes as a key press to this filter.
        event->accept();
        return true;
    }
    if (!key->isAutoRepeat() && save_)
        save_(window);
    return true;
}

} // namespace tw

#include "widgets/windowtitle.h"

#include <QApplication>
#include <QFileInfo>
#include <QVariant>
#include <QWidget>

namespace tw
{

namespace
{
// Where a window keeps the caption its title was made with.
const char *const kCaptionProperty = "fileTitleCaption";

// The toolkit takes "[*]" in a title for its own changed mark; doubled, it
// shows as typed (a file or fund may be named so).
QString asTyped(QString text)
{
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
} // namespace

bool opensFrom(const QWidget *window, const QWidget *home)
{
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == home)
            return true;
    return false;
}

QString fileTitle(const QString &caption, const std::string &file, bool changed, bool readOnly)
{
    const QString name = asTyped(QFileInfo(QString::fromStdString(file)).fileName());
    const QString mark = changed ? QStringLiteral("*") : QString();
    if (name.isEmpty())
        return asTyped(caption) + mark;
    const QString copy = readOnly ? QStringLiteral(" (read-only)") : QString();
    return name + mark + copy + QStringLiteral(" - ") + asTyped(caption);
}

void showFileTitle(QWidget *window, const QString &caption, const std::string &file, bool changed,
                   bool readOnly)
{
    window->setProperty(kCaptionProperty, caption);
    window->setWindowTitle(fileTitle(caption, file, changed, readOnly));
}

void showFileTitles(QWidget *home, const std::string &file, bool changed, bool readOnly)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QVariant caption = w->property(kCaptionProperty);
        if (caption.isValid() && opensFrom(w, home))
            showFileTitle(w, caption.toString(), file, changed, readOnly);
    }
}

} // namespace tw

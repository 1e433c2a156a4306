#include "widgets/windowtitle.h"

#include <QFileInfo>
#include <QWidget>

namespace tw
{

namespace
{
// The toolkit takes "[*]" in a title for its own changed mark; doubled, it
// shows as typed (a file or fund may be named so).
QString asTyped(QString text)
{
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
} // namespace

QString fileTitle(const QString &caption, const std::string &file, bool changed)
{
    const QString name = asTyped(QFileInfo(QString::fromStdString(file)).fileName());
    const QString mark = changed ? QStringLiteral("*") : QString();
    if (name.isEmpty())
        return asTyped(caption) + mark;
    return name + mark + QStringLiteral(" - ") + asTyped(caption);
}

void showFileTitle(QWidget *window, const QString &caption, const std::string &file, bool changed)
{
    window->setWindowTitle(fileTitle(caption, file, changed));
}

} // namespace tw

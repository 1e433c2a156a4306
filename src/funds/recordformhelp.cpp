// The record form's Entry Help: a text compiled into the program, with the
// date of today written into the examples.

#include "funds/recordform.h"

#include <QFile>

// Outside any namespace: the resource's registration function is global.
static void loadFundResources()
{
    Q_INIT_RESOURCE(fundhelp);
}

namespace tw
{

namespace
{

constexpr int kHelpLines = 179;

} // namespace

QStringList RecordForm::entryHelpLines(const QString &today)
{
    loadFundResources();
    QFile file(QStringLiteral(":/funds/entryhelp.txt"));
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The file ends with a line break; the panel's lines are a fixed count.
    while (lines.size() > kHelpLines)
        lines.removeLast();
    while (lines.size() < kHelpLines)
        lines.append(QString());
    for (QString &line : lines)
        line.replace(QLatin1String("@TODAY@"), today);
    return lines;
}

} // namespace tw

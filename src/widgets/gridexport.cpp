#include "widgets/gridexport.h"

#include "core/csv.h"
#include "core/safewrite.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "widgets/grid.h"
#include "widgets/userfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

#include <string>
#include <vector>

namespace tw
{

CsvForm csvFormFor(const QLocale &locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? CsvForm::SemicolonComma
                                                        : CsvForm::CommaPoint;
}

QString gridCsv(const Grid &grid, CsvForm form)
{
    std::vector<std::vector<std::string>> cells;
    cells.reserve(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r) {
        if (grid.isRuleRow(r))
            continue;
        // A row the screen shows blank stays out, whatever its cells would
        // say in the file.
        bool shown = r == 0;
        for (int c = 0; c < grid.cols() && !shown; ++c)
            shown = !grid.text(r, c).trimmed().isEmpty();
        if (!shown)
            continue;
        auto &row = cells.emplace_back();
        row.reserve(static_cast<std::size_t>(grid.cols()));
        for (int c = 0; c < grid.cols(); ++c)
            row.push_back(grid.csvText(r, c).toStdString());
    }
    std::vector<CsvColumn> columns;
    for (int c = 0; c < grid.cols(); ++c)
        columns.push_back(grid.columnHolds(c) == Grid::Holds::Texts ? CsvColumn::Texts
                                                                    : CsvColumn::Figures);
    return QString::fromStdString(
        tableCsv(cells, columns, grid.currencySymbol().toStdString(), form));
}

QString csvFileName(const QString &title, const QDateTime &when)
{
    // What no file name of the desktops holds, and the control characters
    // that fileNameRefusal would refuse.
    static const QString notInNames = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar ch : title) {
        if (notInNames.contains(ch))
            continue;
        const QChar::Category c = ch.category();
        if (c == QChar::Other_Control || c == QChar::Separator_Line ||
            c == QChar::Separator_Paragraph || ch.isSpace()) {
            name += QLatin1Char(' ');
            continue;
        }
        name += ch;
    }
    name = name.simplified();
    // A name starting with "." would be a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name = name.mid(1).trimmed();
    if (!name.isEmpty())
        name += QLatin1Char(' ');
    return name + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".csv");
}

void copyGridCsv(const Grid &grid)
{
    QApplication::clipboard()->setText(gridCsv(grid));
}

bool saveGridCsv(Grid &grid)
{
    QWidget *window = grid.window();
    const QString proposed = csvFileName(window->windowTitle(), QDateTime::currentDateTime());
    // The text as it is now, in both forms, before the dialog gives the
    // window's timers a chance to change the grid.
    const std::string forms[] = {gridCsv(grid, CsvForm::CommaPoint).toStdString(),
                                 gridCsv(grid, CsvForm::SemicolonComma).toStdString()};
    const int preferred = csvFormFor(QLocale::system()) == CsvForm::SemicolonComma ? 1 : 0;

    QPointer<QWidget> alive(window);
    const std::optional<ChosenFile> chosen =
        chooseFile(FileTask::SaveTable, proposed.toStdString(), window, preferred);
    if (!chosen || !alive)
        return false;
    const std::string bytes = kUtf8Bom + forms[chosen->type == 1 ? 1 : 0];
    QString path = QString::fromStdString(chosen->path);
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    std::string error;
    if (!writeFileAtomically(path.toStdString(), bytes, &error)) {
        dialogs().message(window,
                          QString::fromStdString(error) +
                              QStringLiteral("\n\nNothing was written: the table was not saved."),
                          QStringLiteral("Saving Error"), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

void offerCsv(Grid &grid)
{
    grid.addKeyCommand(kSaveCsvKey, [g = &grid] { saveGridCsv(*g); });
    grid.setContextMenu([g = &grid] { return gridMenu(*g); });
}

void saveKeyForWindow(Grid &grid)
{
    auto *key = new QShortcut(kSaveCsvKey, grid.window(), nullptr, nullptr, Qt::WindowShortcut);
    QPointer<Grid> target(&grid);
    QObject::connect(key, &QShortcut::activated, &grid, [target] {
        if (target && target->isVisible())
            saveGridCsv(*target);
    });
}

QMenu *gridMenu(Grid &grid)
{
    auto *menu = new QMenu(&grid);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Grid> target(&grid);
    // Ctrl+C keeps copying the selected cells as they are; the menu's Copy
    // takes the whole table as CSV. The save's key is shown beside its
    // caption; the grid itself answers it.
    QAction *copy = menu->addAction(QLatin1String(kCopyCaption));
    QObject::connect(copy, &QAction::triggered, &grid, [target] {
        if (target)
            copyGridCsv(*target);
    });
    QAction *save = menu->addAction(QLatin1String(kSaveCsvCaption));
    save->setShortcut(kSaveCsvKey);
    save->setShortcutContext(Qt::WidgetShortcut);
    // The file dialog comes once the menu has gone.
    QObject::connect(
        save, &QAction::triggered, &grid,
        [target] {
            if (target)
                saveGridCsv(*target);
        },
        Qt::QueuedConnection);
    return menu;
}

} // namespace tw

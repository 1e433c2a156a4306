#include "widgets/dialogs.h"

#include "widgets/controls.h"
#include "widgets/userfiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace tw
{

namespace
{
Dialogs *g_replacement = nullptr;
} // namespace

Dialogs &dialogs()
{
    static QtDialogs real;
    return g_replacement ? *g_replacement : real;
}

Dialogs *setDialogs(Dialogs *replacement)
{
    return std::exchange(g_replacement, replacement);
}

MsgResult QtDialogs::message(QWidget *parent, const QString &text, const QString &title,
                             MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    if (buttons == MsgButtons::ReadOnlyCancel || buttons == MsgButtons::OverwriteSaveAsCancel) {
        QPushButton *first = nullptr, *second = nullptr;
        if (buttons == MsgButtons::ReadOnlyCancel) {
            first = box.addButton(QStringLiteral("Open &Read-Only"), QMessageBox::AcceptRole);
        } else {
            first = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
            second =
                box.addButton(QStringLiteral("Save under &another name"), QMessageBox::AcceptRole);
        }
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        // The answer that loses nothing is the one Enter gives.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == first)
            return buttons == MsgButtons::ReadOnlyCancel ? MsgResult::ReadOnly
                                                         : MsgResult::Overwrite;
        if (second && box.clickedButton() == second)
            return MsgResult::SaveAs;
        return MsgResult::Cancel;
    }
    const bool yesNo = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoKeepsWork;
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Esc means "wait, not that": where No discards the work, Esc (and the
        // box's close button) must not say No.
        if (buttons == MsgButtons::YesNoKeepsWork)
            box.setEscapeButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A short text would make the box narrower than its title, which the
    // title bar then shows cut: the box is at least as wide as the title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        const int wide = titleBarWidth(title) - m.left() - m.right();
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (yesNo) {
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgResult::Yes : MsgResult::No;
    }
    box.exec();
    return MsgResult::Ok;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

int QtDialogs::runModal(QDialog &dialog)
{
    return dialog.exec();
}

namespace
{

// "Description|*.ext" in Qt's form "Description (*.ext)". A description that
// already ends in its pattern keeps it once, or the list would show it twice.
QString qtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return filter;
    const QString description = parts[0].trimmed();
    const QString pattern = parts[1].trimmed();
    if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
        return description;
    return QStringLiteral("%1 (%2)").arg(description, pattern);
}

// Qt's own file dialog, alike on every desktop, with what the data files
// need: it opens over its owner at a size that shows the folder's names,
// sizes, types and dates whole, keeps every column wide enough for what it
// shows, and a save refuses a name no file should carry.
class FileChooser : public QFileDialog
{
  public:
    FileChooser(QWidget *parent, bool save) : QFileDialog(parent), save_(save)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setWindowTitle(QLatin1String(save ? kSaveDialogTitle : kOpenDialogTitle));
        setViewMode(QFileDialog::Detail);
        tree_ = findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!tree_)
            return;
        // The name column takes the room left over, not the date column.
        tree_->header()->setStretchLastSection(false);
        fitTimer_.setSingleShot(true);
        fitTimer_.setInterval(0);
        connect(&fitTimer_, &QTimer::timeout, this, [this] { fitColumns(); });
        auto refit = [this] { fitTimer_.start(); };
        // A folder's entries arrive from a background reader, bit by bit.
        QAbstractItemModel *model = tree_->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(this, &QFileDialog::directoryEntered, this, refit);
        tree_->viewport()->installEventFilter(this);
    }

    ~FileChooser() override
    {
        // The view and its model outlive this part of the dialog.
        if (tree_) {
            tree_->viewport()->removeEventFilter(this);
            disconnect(tree_->model(), nullptr, this, nullptr);
        }
        disconnect(this, &QFileDialog::directoryEntered, this, nullptr);
    }

    // Sizes and places the dialog for the folder it shows; called once it
    // is set up, before it is shown. Growing a window on the screen races
    // the window manager, so the size is settled here.
    void prepare()
    {
        const QRect area = screenArea();
        // Most of a small screen, a good part of a large one.
        int width = std::max(860, area.width() * 3 / 5);
        const int height = std::min(area.height() * 9 / 10, std::max(540, area.height() * 3 / 5));
        if (tree_) {
            waitForFolder();
            resize(width, height);
            ensurePolished();
            if (layout())
                layout()->activate();
            // The view fills the splitter's second pane; a hidden splitter
            // shares out its width only when told of it.
            int pane = tree_->width();
            if (auto *splitter = findChild<QSplitter *>(QStringLiteral("splitter"))) {
                QResizeEvent resized(splitter->size(), splitter->size());
                QCoreApplication::sendEvent(splitter, &resized);
                pane = splitter->sizes().value(1, pane);
            }
            // What the dialog puts around the columns: the side bar, margins,
            // the view's frame and a vertical scroll bar.
            const int around = this->width() - pane + 2 * tree_->frameWidth() +
                               style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree_);
            width = std::max(width, fitColumns() + around);
        }
        resize(std::min(width, area.width() * 19 / 20), height);
        placeOverOwner();
    }

    void accept() override
    {
        if (save_) {
            QStringList names = selectedFiles();
            if (auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                names.prepend(edit->text());
            for (const QString &name : names) {
                const QString refusal = fileNameRefusal(name);
                if (!refusal.isEmpty()) {
                    // Kept open, so the user can put the name right.
                    dialogs().message(this, refusal, windowTitle(), MsgButtons::Ok,
                                      MsgIcon::Warning);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (tree_ && watched == tree_->viewport() && event->type() == QEvent::Resize)
            fitTimer_.start();
        return QFileDialog::eventFilter(watched, event);
    }

  private:
    QRect screenArea() const
    {
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    // The folder is read in the background; its entries are wanted for the
    // first size. A slow folder is not waited for long.
    void waitForFolder()
    {
        auto *files = findChild<QFileSystemModel *>();
        if (!files)
            return;
        QEventLoop loop;
        const QString folder = directory().absolutePath();
        connect(files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString &path) {
            if (QDir(path) == QDir(folder))
                loop.quit();
        });
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    // Centred on the owner's window even when the owner has hidden it for
    // the time of the dialog: a window manager puts a dialog whose owner is
    // not on the screen wherever it likes. The owner's frame stands for the
    // dialog's, which is not known before it is shown.
    void placeOverOwner()
    {
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner)
            return;
        const QRect area = screenArea();
        const QRect inner = owner->geometry();
        const QRect outer = owner->frameGeometry();
        const QMargins frame(std::max(0, inner.left() - outer.left()),
                             std::max(0, inner.top() - outer.top()),
                             std::max(0, outer.right() - inner.right()),
                             std::max(0, outer.bottom() - inner.bottom()));
        QRect g(QPoint(0, 0), size().grownBy(frame));
        g.moveCenter(outer.center());
        g.moveRight(std::min(g.right(), area.right()));
        g.moveBottom(std::min(g.bottom(), area.bottom()));
        g.moveLeft(std::max(g.left(), area.left()));
        g.moveTop(std::max(g.top(), area.top()));
        move(g.topLeft());
    }

    // Every column as wide as its widest entry or heading; the name column
    // takes what is left. Where the view is narrower than that it scrolls
    // sideways: nothing is cut. Returns the width all columns want.
    int fitColumns()
    {
        QHeaderView *header = tree_->header();
        const QAbstractItemView *view = tree_; // where the column hint is public
        std::vector<int> want(static_cast<std::size_t>(header->count()), 0);
        int needed = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            want[c] = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
            needed += want[c];
        }
        if (!want.empty())
            want[0] += std::max(0, tree_->viewport()->width() - needed);
        for (int c = 0; c < header->count(); ++c) {
            if (!header->isSectionHidden(c))
                header->resizeSection(c, want[c]);
        }
        return needed;
    }

    bool save_;
    QTreeView *tree_ = nullptr;
    QTimer fitTimer_;
};

// The file dialog over `parent`, in the current folder, offering `types`
// ("Description|*.ext") with `preferred` chosen: the path and the type the
// user took.
std::optional<Dialogs::SavedAs> runFileChooser(QWidget *parent, bool save,
                                               const QString &proposedName,
                                               const QStringList &types, int preferred)
{
    FileChooser dlg(parent, save);
    QStringList filters;
    for (const QString &type : types)
        filters << qtNameFilter(type);
    dlg.setNameFilters(filters);
    if (preferred >= 0 && preferred < filters.size())
        dlg.selectNameFilter(filters[preferred]);
    dlg.setDirectory(QDir::current());
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::ReadOnly, false);
    if (!proposedName.isEmpty())
        dlg.selectFile(proposedName);
    // The sample files stay in the program's folder when the dialog starts
    // elsewhere (an installed program): one click away.
    const QString program = programFolder();
    if (QDir(program) != QDir::current())
        dlg.setSidebarUrls(dlg.sidebarUrls() << QUrl::fromLocalFile(program));
    dlg.prepare();
    // The program's folder stays the current folder whatever the user browses.
    const QString keep = QDir::currentPath();
    const bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    QDir::setCurrent(keep);
    if (!ok)
        return std::nullopt;
    return Dialogs::SavedAs{
        dlg.selectedFiles().first(),
        std::max(0, static_cast<int>(filters.indexOf(dlg.selectedNameFilter())))};
}
} // namespace

std::optional<QString> QtDialogs::chooseFile(QWidget *parent, bool save,
                                             const QString &proposedName, const QString &filter)
{
    const std::optional<SavedAs> chosen = runFileChooser(parent, save, proposedName, {filter}, 0);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

std::optional<Dialogs::SavedAs> Dialogs::chooseSaveFile(QWidget *parent,
                                                        const QString &proposedName,
                                                        const QStringList &types, int preferred)
{
    const int type = preferred >= 0 && preferred < types.size() ? preferred : 0;
    const std::optional<QString> path = chooseFile(parent, true, proposedName, types.value(type));
    if (!path)
        return std::nullopt;
    return SavedAs{*path, type};
}

std::optional<Dialogs::SavedAs> QtDialogs::chooseSaveFile(QWidget *parent,
                                                          const QString &proposedName,
                                                          const QStringList &types, int preferred)
{
    return runFileChooser(parent, true, proposedName, types, preferred);
}

bool QtDialogs::startHelpViewer(const QString &helpFile, QString *error)
{
    const QString viewer = programFolder() + QStringLiteral("/thriftwell-help");
    const QString file = QDir::current().filePath(helpFile);
    if (!QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("The help file %1 was not found in %2.")
                         .arg(helpFile, QDir::toNativeSeparators(QDir::currentPath()));
        return false;
    }
    if (!QFileInfo(viewer).isExecutable()) {
        if (error)
            *error = QStringLiteral("The help viewer for %1 was not found (%2).")
                         .arg(helpFile, QDir::toNativeSeparators(viewer));
        return false;
    }
    // An argument list, never a shell command line.
    if (!QProcess::startDetached(viewer, {file}, QDir::currentPath())) {
        if (error)
            *error = QStringLiteral("The help viewer could not be started for %1.").arg(helpFile);
        return false;
    }
    return true;
}

bool QtDialogs::previewPrintout(QWidget *parent, QPrinter &printer,
                                const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog dlg(&printer, parent);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&paint](QPrinter *target) { paint(*target); });
    // A page shown whole at a size that reads: most of the screen's height.
    const QWidget *owner = parent ? parent->window() : nullptr;
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const int height = area.height() * 9 / 10;
        dlg.resize(std::min(area.width() * 9 / 10, std::max(800, height * 4 / 5)), height);
    }
    return dlg.exec() == QDialog::Accepted;
}

} // namespace tw

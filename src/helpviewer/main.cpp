// thriftwell-help: shows one of the program's help files in a window.
//
// Usage: thriftwell-help NAME
// A relative NAME is looked up in the current folder first, then in the
// folder of this executable (where the program keeps its help files).
//
// The help file format is read by common/helpfile.h.
//
// The viewer only reads the file; it never starts another program.

#include "common/helpfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace tw
{
namespace
{

const char *const kViewerTitle = "Thriftwell Help";

// Help files are a few hundred kilobytes at most; anything far larger is
// not a help file, and reading it whole would only stall the window.
constexpr qint64 kMaxHelpFileBytes = 8 * 1024 * 1024;

struct ShownDocument {
    QString title;
    QString html;
};

ShownDocument renderHelpFile(const QByteArray &bytes)
{
    const tw::HelpDocument doc = tw::renderHelpText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return {QString::fromStdString(doc.title), QString::fromStdString(doc.html)};
}

QString windowTitleFor(const QString &docTitle, const QString &fileName)
{
    const QString base = docTitle.isEmpty() ? QFileInfo(fileName).fileName() : docTitle;
    if (base.startsWith(QLatin1String("Thriftwell")))
        return base;
    return QStringLiteral("Thriftwell - ") + base;
}

// A relative name is looked for in the current folder, then beside the
// viewer. Returns an empty string when no regular file is found.
QString locateHelpFile(const QString &name)
{
    const QFileInfo given(name);
    QStringList candidates;
    if (given.isAbsolute()) {
        candidates << given.absoluteFilePath();
    } else {
        candidates << QDir::current().absoluteFilePath(name);
        candidates << QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
    }
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool readHelpFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxHelpFileBytes)
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The text keeps a comfortable line length on wide screens: the document
// gets side margins that centre a column of readable width.
class HelpBrowser : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;

    void fitColumn()
    {
        // Wide enough for 95 characters of text and for the 84-character
        // lines of the fixed-width blocks.
        // (The document sets fixed-width blocks in Courier New or the font
        // that stands in for it.)
        QFont mono(QStringLiteral("Courier New"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSizeF(font().pointSizeF());
        const int column = qMax(fontMetrics().averageCharWidth() * 95,
                                QFontMetrics(mono).horizontalAdvance(QString(84, u'0')));
        const int side = qMax(24, (viewport()->width() - column) / 2);
        QTextFrame *root = document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        if (int(format.leftMargin()) == side && int(format.rightMargin()) == side)
            return;
        format.setLeftMargin(side);
        format.setRightMargin(side);
        root->setFrameFormat(format);
    }

  protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        fitColumn();
    }
};

class HelpWindow : public QWidget
{
  public:
    HelpWindow(const ShownDocument &doc, const QString &title)
    {
        setWindowTitle(title);

        browser_ = new HelpBrowser(this);
        browser_->setReadOnly(true);
        browser_->setOpenLinks(true);
        browser_->setOpenExternalLinks(false);
        QFont font = browser_->font();
        font.setPointSizeF(qMax(font.pointSizeF(), 12.0));
        browser_->setFont(font);
        browser_->document()->setDefaultStyleSheet(
            QStringLiteral("h1.title { color: #003c8f; margin-bottom: 18px; }"
                           "h2 { color: #003c8f; margin-top: 28px; }"
                           "h3 { color: #1f5fa8; margin-top: 20px; }"
                           "h4 { color: #1f5fa8; margin-top: 14px; }"
                           "p { margin-top: 6px; margin-bottom: 6px; }"
                           "pre { background-color: #f1f4f8; margin-top: 6px; margin-bottom: 8px; }"
                           "p.toc1 { margin-top: 4px; margin-bottom: 0px; margin-left: 12px; }"
                           "p.toc2 { margin-top: 0px; margin-bottom: 0px; margin-left: 40px; }"
                           "a { color: #1f5fa8; text-decoration: none; }"));
        browser_->setHtml(doc.html);

        auto *findLabel = new QLabel(QStringLiteral("&Find:"), this);
        findBox_ = new QLineEdit(this);
        findBox_->setMaximumWidth(320);
        findBox_->setClearButtonEnabled(true);
        findLabel->setBuddy(findBox_);
        auto *next = new QPushButton(QStringLiteral("&Next"), this);
        auto *previous = new QPushButton(QStringLiteral("&Previous"), this);
        status_ = new QLabel(this);
        auto *closeButton = new QPushButton(QStringLiteral("&Close"), this);
        next->setAutoDefault(false);
        previous->setAutoDefault(false);
        closeButton->setAutoDefault(false);

        auto *bar = new QHBoxLayout;
        bar->setContentsMargins(8, 4, 8, 6);
        bar->addWidget(findLabel);
        bar->addWidget(findBox_);
        bar->addWidget(next);
        bar->addWidget(previous);
        bar->addWidget(status_);
        bar->addStretch(1);
        bar->addWidget(closeButton);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(browser_, 1);
        layout->addLayout(bar);

        connect(next, &QPushButton::clicked, this, [this] { find(false); });
        connect(previous, &QPushButton::clicked, this, [this] { find(true); });
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        connect(findBox_, &QLineEdit::returnPressed, this,
                [this] { find(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
        // Typing searches at once, from where the last match began.
        connect(findBox_, &QLineEdit::textEdited, this, [this] {
            QTextCursor cursor = browser_->textCursor();
            cursor.setPosition(cursor.selectionStart());
            browser_->setTextCursor(cursor);
            find(false);
        });

        auto *findKey = new QShortcut(QKeySequence::Find, this);
        connect(findKey, &QShortcut::activated, this, [this] {
            findBox_->setFocus();
            findBox_->selectAll();
        });
        auto *nextKey = new QShortcut(QKeySequence::FindNext, this);
        connect(nextKey, &QShortcut::activated, this, [this] { find(false); });
        auto *previousKey = new QShortcut(QKeySequence::FindPrevious, this);
        connect(previousKey, &QShortcut::activated, this, [this] { find(true); });
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
        auto *zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
        connect(zoomIn, &QShortcut::activated, this, [this] { zoom(1); });
        auto *zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
        connect(zoomOut, &QShortcut::activated, this, [this] { zoom(-1); });

        browser_->setFocus();
    }

  private:
    void zoom(int steps)
    {
        if (steps > 0)
            browser_->zoomIn(steps);
        else
            browser_->zoomOut(-steps);
        browser_->fitColumn();
    }

    // Finds the next (or previous) place of the find box's text, going
    // round to the other end of the document once.
    void find(bool backward)
    {
        const QString needle = findBox_->text();
        status_->clear();
        if (needle.isEmpty())
            return;
        const QTextDocument::FindFlags flags =
            backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
        if (!browser_->find(needle, flags)) {
            QTextCursor cursor = browser_->textCursor();
            cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
            browser_->setTextCursor(cursor);
            if (!browser_->find(needle, flags)) {
                status_->setText(QStringLiteral("Not found"));
                return;
            }
        }
        // Bring the match to the middle of the window, with its context.
        QScrollBar *bar = browser_->verticalScrollBar();
        const int offset = browser_->cursorRect().center().y() - browser_->viewport()->height() / 2;
        bar->setValue(bar->value() + offset);
    }

    HelpBrowser *browser_ = nullptr;
    QLineEdit *findBox_ = nullptr;
    QLabel *status_ = nullptr;
};

} // namespace
} // namespace tw

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("thriftwell-help"));

    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.at(1).trimmed().isEmpty()) {
        QMessageBox::warning(nullptr, QString::fromLatin1(tw::kViewerTitle),
                             QStringLiteral("A help file name is needed, for example "
                                            "thriftwell-help Twluse.hlp"));
        return 1;
    }

    const QString name = args.at(1);
    const QString path = tw::locateHelpFile(name);
    QByteArray bytes;
    if (path.isEmpty() || !tw::readHelpFile(path, bytes)) {
        QMessageBox::warning(nullptr, QString::fromLatin1(tw::kViewerTitle),
                             QStringLiteral("Cannot open the help file %1.").arg(name));
        return 1;
    }

    const tw::ShownDocument doc = tw::renderHelpFile(bytes);
    tw::HelpWindow window(doc, tw::windowTitleFor(doc.title, name));
    // Sized to the screen first, so that the window is large even where no
    // window manager carries out the maximise.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}

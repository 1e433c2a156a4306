// thriftwell-help: shows one of the program's help files in a window.
//
// Usage: thriftwell-help NAME
// A relative NAME is looked up in the current folder first, then in the
// folder of this executable (where the program keeps its help files).
//
// Help file format (UTF-8 text, LF or CR LF line ends):
//   = Text        chapter heading; the first one is the document's title
//                 and, with "Thriftwell - " in front when it lacks it,
//                 the window's title
//   == Text       section heading
//   === Text      sub-section heading
//   - Text        bullet list item
//   1. Text       numbered list item (digits, a point, a blank)
//                 A list begins after a blank line or a heading. Inside a
//                 paragraph, or a list of the other kind, such a line only
//                 continues the text, so wrapped text that happens to start
//                 with "3. " stays text.
//   | Text        fixed-width line; consecutive ones form one block, kept
//                 exactly as written (for tables and worked examples)
//   [contents]    on a line of its own: a list of links to the chapters
//                 and sections
//   blank line    ends a paragraph or a list
// Any other line continues the open paragraph or list item, so text may be
// wrapped freely. There is no inline markup: every character is shown as
// typed.
//
// The viewer only reads the file; it never starts another program.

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

struct HelpBlock {
    enum Kind { Heading, Paragraph, Bullets, Numbers, Fixed, Contents };
    Kind kind = Paragraph;
    int level = 0;     // headings: 1..3
    QStringList parts; // paragraph: its lines; lists: items; fixed: lines
};

struct HelpDocument {
    QString title;
    QString html;
};

// Control characters other than the tab would reach the text layout as
// invisible boxes; a file damaged that way still shows its readable text.
QString cleanLine(QString line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    for (QChar &c : line) {
        if (c == u'\t')
            continue;
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return line;
}

int headingLevel(const QString &line)
{
    int n = 0;
    while (n < line.size() && line[n] == u'=')
        ++n;
    if (n < 1 || n > 3 || n >= line.size() || line[n] != u' ')
        return 0;
    return line.mid(n + 1).trimmed().isEmpty() ? 0 : n;
}

std::vector<HelpBlock> parseHelpText(const QString &text)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d{1,3})\\. (.*)$"));
    std::vector<HelpBlock> blocks;
    bool open = false; // the last block still takes continuation lines

    const QStringList lines = text.split(u'\n');
    for (const QString &raw : lines) {
        const QString line = cleanLine(raw);
        const QString trimmed = line.trimmed();

        if (line.startsWith(u'|') && (line.size() == 1 || line[1] == u' ')) {
            if (!open || blocks.back().kind != HelpBlock::Fixed) {
                blocks.push_back({HelpBlock::Fixed, 0, {}});
                open = true;
            }
            blocks.back().parts << line.mid(2);
            continue;
        }
        if (trimmed.isEmpty()) {
            open = false;
            continue;
        }
        if (const int level = headingLevel(trimmed)) {
            blocks.push_back({HelpBlock::Heading, level, {trimmed.mid(level + 1).trimmed()}});
            open = false;
            continue;
        }
        if (trimmed == QLatin1String("[contents]")) {
            blocks.push_back({HelpBlock::Contents, 0, {}});
            open = false;
            continue;
        }
        // A list item marker counts only where no text is open or inside a
        // list of its own kind; elsewhere it is wrapped text.
        const auto canStart = [&](HelpBlock::Kind kind) {
            return !open || blocks.back().kind == HelpBlock::Fixed || blocks.back().kind == kind;
        };
        if (canStart(HelpBlock::Bullets) && trimmed.startsWith(QLatin1String("- "))) {
            if (!open || blocks.back().kind != HelpBlock::Bullets) {
                blocks.push_back({HelpBlock::Bullets, 0, {}});
                open = true;
            }
            blocks.back().parts << trimmed.mid(2).trimmed();
            continue;
        }
        if (const auto m = numbered.match(trimmed); canStart(HelpBlock::Numbers) && m.hasMatch()) {
            if (!open || blocks.back().kind != HelpBlock::Numbers) {
                blocks.push_back({HelpBlock::Numbers, 0, {}});
                open = true;
            }
            blocks.back().parts << m.captured(2).trimmed();
            continue;
        }
        // Plain text: continues an open paragraph or list item.
        if (open && blocks.back().kind != HelpBlock::Fixed) {
            QString &last = blocks.back().parts.last();
            last += u' ';
            last += trimmed;
            continue;
        }
        blocks.push_back({HelpBlock::Paragraph, 0, {trimmed}});
        open = true;
    }
    return blocks;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Running text: a per cent sign stays on the line of its number ("5 %").
QString prose(const QString &text)
{
    QString html = escaped(text);
    html.replace(QStringLiteral(" %"), QStringLiteral("&nbsp;%"));
    return html;
}

// Renders the help text as HTML for a QTextBrowser. The first chapter
// heading is the document's title; headings get anchors for the contents.
HelpDocument renderHelpText(const QString &text)
{
    const std::vector<HelpBlock> blocks = parseHelpText(text);

    HelpDocument doc;
    std::vector<int> anchorOf(blocks.size(), -1);
    int anchors = 0;
    QString contents;
    bool titleSeen = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const HelpBlock &b = blocks[i];
        if (b.kind != HelpBlock::Heading)
            continue;
        anchorOf[i] = anchors++;
        if (b.level == 1 && !titleSeen) {
            titleSeen = true;
            doc.title = b.parts.first();
            continue;
        }
        if (b.level > 2)
            continue;
        contents += QStringLiteral("<p class=\"toc%1\"><a href=\"#h%2\">%3</a></p>\n")
                        .arg(b.level)
                        .arg(anchorOf[i])
                        .arg(escaped(b.parts.first()));
    }

    QString &html = doc.html;
    html += QStringLiteral("<html><body>\n");
    titleSeen = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const HelpBlock &b = blocks[i];
        switch (b.kind) {
        case HelpBlock::Heading: {
            const bool isTitle = b.level == 1 && !titleSeen;
            if (isTitle)
                titleSeen = true;
            const int tag = isTitle ? 1 : b.level + 1;
            html += QStringLiteral("<h%1%2><a name=\"h%3\"></a>%4</h%1>\n")
                        .arg(tag)
                        .arg(isTitle ? QStringLiteral(" class=\"title\"") : QString())
                        .arg(anchorOf[i])
                        .arg(escaped(b.parts.first()));
            break;
        }
        case HelpBlock::Paragraph:
            html += QStringLiteral("<p>") + prose(b.parts.join(u' ')) + QStringLiteral("</p>\n");
            break;
        case HelpBlock::Bullets:
        case HelpBlock::Numbers: {
            const QString tag =
                b.kind == HelpBlock::Bullets ? QStringLiteral("ul") : QStringLiteral("ol");
            html += u'<' + tag + u'>';
            for (const QString &item : b.parts)
                html += QStringLiteral("<li>") + prose(item) + QStringLiteral("</li>");
            html += QStringLiteral("</") + tag + QStringLiteral(">\n");
            break;
        }
        case HelpBlock::Fixed:
            html +=
                QStringLiteral("<pre>") + escaped(b.parts.join(u'\n')) + QStringLiteral("</pre>\n");
            break;
        case HelpBlock::Contents:
            if (!contents.isEmpty())
                html += QStringLiteral("<div class=\"contents\">\n") + contents +
                        QStringLiteral("</div>\n");
            break;
        }
    }
    html += QStringLiteral("</body></html>\n");
    return doc;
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

bool readHelpFile(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxHelpFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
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
    HelpWindow(const HelpDocument &doc, const QString &title)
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
    QString text;
    if (path.isEmpty() || !tw::readHelpFile(path, text)) {
        QMessageBox::warning(nullptr, QString::fromLatin1(tw::kViewerTitle),
                             QStringLiteral("Cannot open the help file %1.").arg(name));
        return 1;
    }

    const tw::HelpDocument doc = tw::renderHelpText(text);
    tw::HelpWindow window(doc, tw::windowTitleFor(doc.title, name));
    // Sized to the screen first, so that the window is large even where no
    // window manager carries out the maximise.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}

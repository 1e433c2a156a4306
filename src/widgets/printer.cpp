#include "widgets/printer.h"

#include "core/printmodel.h"
#include "core/safewrite.h"
#include "widgets/userfiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <memory>

namespace tw
{

namespace
{

const QString kTitle = QStringLiteral("Printer");

// The message waits for the user: it shows the normal pointer even when the
// caller has put up the hourglass for the printout.
void tell(QWidget *parent, const QString &text, MsgIcon icon)
{
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    dialogs().message(parent, text, kTitle, MsgButtons::Ok, icon);
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

bool systemHasPrinter()
{
    return !QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinter().isNull();
}

QString pdfFolder(const PrinterEnvironment &env)
{
    if (!env.pdfFolder.isEmpty())
        return env.pdfFolder;
    const QString program = programFolder();
    if (QFileInfo(program).isWritable())
        return program;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    QDir().mkpath(docs);
    return docs;
}

// A PDF written by the print engine ends with its end-of-file marker; a file
// cut short (disk full) does not.
bool pdfComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().contains("%%EOF");
}

using PaintPage = std::function<void(QPainter &, QPrinter &, int)>;

// Where painting a document on a printer stopped, if it did.
struct JobFault {
    enum Kind { None, Start, Page, Finish } kind = None;
    int page = 0; // the page that could not be begun (Page)
};

JobFault paintDocument(QPrinter &printer, int pageCount, const PaintPage &paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return {JobFault::Start};
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return {JobFault::Page, page + 1};
        }
        painter.save();
        paint(painter, printer, page);
        painter.restore();
    }
    if (!painter.end())
        return {JobFault::Finish};
    return {};
}

// Draws a page with `paint(page)` for each page, on the default printer,
// into a new PDF file, or into the print preview from which the user prints
// it, and tells the user where a PDF went or what failed.
bool runJob(const QString &reportName, const PrinterEnvironment &env, QWidget *parent,
            int pageCount, const PaintPage &paint)
{
    const bool noPrinter = !(env.hasPrinter ? env.hasPrinter() : systemHasPrinter());
    const bool preview = env.destination == PrintTo::Preview;
    // The preview of a system without a printer prints into a PDF file.
    const bool toPdf = env.destination == PrintTo::Pdf || noPrinter;
    // Said only when the printout went to a PDF because there is no printer.
    const bool fellBack = noPrinter && env.destination == PrintTo::Printer;
    std::unique_ptr<QPrinter> printer;
    if (toPdf) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFilePath(
            pdfFolder(env), reportName, env.clock ? env.clock() : QDateTime::currentDateTime()));
    } else {
        printer =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    printer->setDocName(reportName);
    printer->setPageMargins(QMarginsF(0.3, 0.3, 0.25, 0.25), QPageLayout::Inch);

    // A PDF is painted into a hidden file beside the one wanted and then
    // moved there by the safe write, which replaces nothing but an ordinary
    // file: a name the print dialog was given may lead to a device.
    QString wantedPdf;
    std::unique_ptr<QTemporaryFile> partPdf;
    auto paintJob = [&](QPrinter &target) {
        if (target.outputFormat() != QPrinter::PdfFormat || target.outputFileName().isEmpty())
            return paintDocument(target, pageCount, paint);
        wantedPdf = target.outputFileName();
        partPdf = std::make_unique<QTemporaryFile>(QFileInfo(wantedPdf).absolutePath() +
                                                   QStringLiteral("/.printout-XXXXXX.pdf"));
        if (!partPdf->open())
            return JobFault{JobFault::Start};
        partPdf->close();
        target.setOutputFileName(partPdf->fileName());
        const JobFault painted = paintDocument(target, pageCount, paint);
        target.setOutputFileName(wantedPdf);
        return painted;
    };

    JobFault fault;
    if (preview) {
        // The preview waits for the user: the normal pointer, whatever the
        // caller has put up.
        const bool busy = QGuiApplication::overrideCursor() != nullptr;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool printed = dialogs().previewPrintout(
            parent, *printer, [&](QPrinter &target) { fault = paintJob(target); });
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        if (!printed)
            return false; // closed without printing: nothing to say
    } else {
        fault = paintJob(*printer);
    }

    // The print dialog of the preview may have sent it to another printer
    // or into a file of the user's choice.
    const bool pdfOut = printer->outputFormat() == QPrinter::PdfFormat;
    const QString pdf = pdfOut ? printer->outputFileName() : QString();
    const QString printerName = printer->printerName();
    const QString shownPdf = QDir::toNativeSeparators(pdf);
    // A PDF that failed is removed: a damaged file must not pass for the printout.
    auto failed = [&](const QString &printerText, const QString &pdfText) {
        if (pdfOut) {
            partPdf.reset();
            tell(parent, pdfText, MsgIcon::Critical);
        } else {
            tell(parent, printerText, MsgIcon::Critical);
        }
        return false;
    };
    const QString notKept = QStringLiteral("The printout could not be saved completely as the "
                                           "file:\n%1\nThe file was not kept.")
                                .arg(shownPdf);
    switch (fault.kind) {
    case JobFault::Start:
        return failed(QStringLiteral("The printer \"%1\" could not start the printout. "
                                     "Nothing was printed.")
                          .arg(printerName),
                      (fellBack ? QStringLiteral("No printer is installed, and the printout "
                                                 "could not be saved as the file:\n%1")
                                : QStringLiteral("The printout could not be saved as the "
                                                 "file:\n%1"))
                          .arg(shownPdf));
    case JobFault::Page:
        return failed(QStringLiteral("The printer \"%1\" failed at page %2 of %3. "
                                     "The printout was ended.")
                          .arg(printerName)
                          .arg(fault.page)
                          .arg(pageCount),
                      notKept);
    case JobFault::Finish:
        return failed(
            QStringLiteral("The printer \"%1\" could not finish the printout.").arg(printerName),
            notKept);
    case JobFault::None:
        break;
    }
    if (pdfOut) {
        if (!partPdf || !pdfComplete(partPdf->fileName()))
            return failed(QString(), notKept);
        QFile part(partPdf->fileName());
        std::string error;
        if (!part.open(QIODevice::ReadOnly))
            return failed(QString(), notKept);
        if (!writeFileAtomically(pdf.toStdString(), part.readAll().toStdString(), &error))
            return failed(QString(), QString::fromStdString(error) +
                                         QStringLiteral("\nThe printout was not kept."));
        part.close();
        partPdf.reset();
    }
    if (pdfOut)
        tell(parent,
             (fellBack ? QStringLiteral(
                             "No printer is installed. The printout was saved as the file:\n%1")
                       : QStringLiteral("The printout was saved as the file:\n%1"))
                 .arg(shownPdf),
             MsgIcon::Information);
    return true;
}

// How the pages of one font are laid out: a fixed pitch and line height,
// shrunk together when the longest line or the longest page would not fit the
// printable area, so that nothing is cut off and the columns still line up.
struct TextLayout {
    QFont font;
    qreal pitch = 0, lineHeight = 0, ascent = 0, scale = 1;
};

TextLayout layoutFor(int fontChoice, const std::vector<Page> &pages, QPrinter &printer)
{
    TextLayout layout;
    layout.font = printerFont(fontChoice);
    const QFontMetricsF metrics(layout.font, &printer);
    layout.pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    layout.lineHeight = metrics.lineSpacing();
    layout.ascent = metrics.ascent();

    qsizetype columns = 0, lines = 0;
    for (const Page &page : pages) {
        if (page.fontChoice != fontChoice)
            continue;
        lines = std::max<qsizetype>(lines, static_cast<qsizetype>(page.lines.size()));
        for (const std::string &line : page.lines)
            columns = std::max(columns, QString::fromStdString(line).toUcs4().size());
    }
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    if (columns > 0 && layout.pitch > 0)
        layout.scale = std::min(layout.scale, area.width() / (columns * layout.pitch));
    if (lines > 0 && layout.lineHeight > 0)
        layout.scale = std::min(layout.scale, area.height() / (lines * layout.lineHeight));
    return layout;
}

// Each character sits at its own column: runs of characters the font has are
// drawn together, any other character (drawn from a fallback font of another
// width) alone at its column.
void drawLine(QPainter &painter, const QString &line, qreal y, const TextLayout &layout,
              const QFontMetricsF &metrics)
{
    const QList<uint> chars = line.toUcs4();
    QString run;
    qsizetype runStart = 0;
    auto flush = [&]() {
        if (!run.isEmpty())
            painter.drawText(QPointF(runStart * layout.pitch, y), run);
        run.clear();
    };
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const QString text = QString::fromUcs4(&c, 1);
        if (metrics.inFontUcs4(c)) {
            if (run.isEmpty())
                runStart = i;
            run += text;
            continue;
        }
        flush();
        painter.drawText(QPointF(i * layout.pitch, y), text);
    }
    flush();
}

} // namespace

QFont printerFont(int fontChoice)
{
    QFont font;
    if (fontChoice >= 1 && fontChoice <= 3) {
        font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        font.setPointSize(9 + fontChoice);
        font.setBold(true);
    } else {
        font.setFamilies({QStringLiteral("Liberation Mono")});
        font.setPointSize(10);
    }
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QString printerFontFamily()
{
    return QFontInfo(printerFont(1)).family();
}

QString pdfFilePath(const QString &folder, const QString &reportName, const QDateTime &when)
{
    // The name comes from our own report names; still, it never names another
    // folder, a hidden file or a character a file system refuses.
    QString name = reportName;
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Printout");
    const QString base =
        name.trimmed() + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

bool printPages(const std::vector<Page> &pages, const QString &reportName,
                const PrinterEnvironment &environment, QWidget *parent)
{
    if (pages.empty())
        return false;
    std::map<int, TextLayout> layouts;
    return runJob(
        reportName, environment, parent, static_cast<int>(pages.size()),
        [&](QPainter &painter, QPrinter &printer, int index) {
            const Page &page = pages[static_cast<std::size_t>(index)];
            auto it = layouts.find(page.fontChoice);
            if (it == layouts.end())
                it = layouts.emplace(page.fontChoice, layoutFor(page.fontChoice, pages, printer))
                         .first;
            const TextLayout &layout = it->second;
            painter.scale(layout.scale, layout.scale);
            painter.setFont(layout.font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(layout.font, &printer);
            for (std::size_t i = 0; i < page.lines.size(); ++i) {
                if (page.lines[i].empty())
                    continue;
                drawLine(painter, QString::fromStdString(page.lines[i]),
                         layout.ascent + static_cast<qreal>(i) * layout.lineHeight, layout,
                         metrics);
            }
        });
}

bool printPicture(const PageRenderer &render, const QString &reportName,
                  const PrinterEnvironment &environment, QWidget *parent)
{
    return runJob(reportName, environment, parent, 1,
                  [&](QPainter &painter, QPrinter &printer, int) {
                      const QRectF area = printer.pageRect(QPrinter::DevicePixel);
                      render(painter, QRectF(QPointF(0, 0), area.size()));
                  });
}

// The seam's printing is this printer on the system's own printers, to
// where the user chose.
bool QtDialogs::printPages(QWidget *parent, const std::vector<Page> &pages,
                           const QString &reportName, PrintTo where)
{
    return tw::printPages(pages, reportName, {where, {}, {}, {}}, parent);
}

bool QtDialogs::printPicture(QWidget *parent, const PageRenderer &render, const QString &reportName,
                             PrintTo where)
{
    return tw::printPicture(render, reportName, {where, {}, {}, {}}, parent);
}

PageRenderer imageRenderer(const QImage &image)
{
    return [image](QPainter &painter, const QRectF &area) {
        if (image.isNull())
            return;
        const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.x() + (area.width() - size.width()) / 2, area.y(), size.width(),
                            size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    };
}

} // namespace tw

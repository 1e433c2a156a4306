#pragma once
// The printer backend: renders the text pages of a printout, or one drawn
// page (the graph), on the system's default printer. When no printer is
// installed, or when the user chose PDF files for printouts, the document
// becomes a PDF file in the program's folder (the documents folder when that
// one is not writable), and the user is told its name. When the user chose a
// preview first, the document opens in the print preview (through the dialog
// seam), from which the user prints it or saves it as a PDF. Every failure is
// reported to the user through the dialog seam. Windows call these through
// dialogs().printPages / printPicture, whose Qt implementation is here: the
// printer stands above the seam, and the seam knows nothing of it.

#include "core/settings.h"
#include "widgets/dialogs.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tw
{

struct Page;

// What one print job takes besides its pages: where the user wants
// printouts (Personalize Settings: the default printer, a PDF when there is
// none; a PDF file even when a printer is installed; the print preview
// first), and stand-ins for what the job asks of the system, so that no
// test ever reaches a real printer.
struct PrinterEnvironment {
    PrintTo destination = PrintTo::Printer;
    // Whether a printer is present; null asks the system.
    std::function<bool()> hasPrinter;
    // The folder of a PDF printout; empty means the program's folder (the
    // documents folder when that one is not writable).
    QString pdfFolder;
    // The time that names the PDF; null reads the clock.
    std::function<QDateTime()> clock;
};

// Prints the pages, each in its page's font. False when nothing was printed
// (the user has been told why).
bool printPages(const std::vector<Page> &pages, const QString &reportName,
                const PrinterEnvironment &environment, QWidget *parent);

// Prints one page drawn by `render` into the page's printable rectangle.
bool printPicture(const PageRenderer &render, const QString &reportName,
                  const PrinterEnvironment &environment, QWidget *parent);

// A renderer that draws an image as large as the page allows, keeping its
// proportions, centred at the top of the page.
PageRenderer imageRenderer(const QImage &image);

// The fixed-pitch font of a printer font choice: 0 the standard font
// (10 point, normal weight), 1..3 Courier New bold 10, 11, 12 point (Liberation
// Mono where Courier New is not installed; the two have the same metrics).
QFont printerFont(int fontChoice);
// The family this system draws the bold fixed-pitch fonts in (Courier New,
// or the font the system puts in its place, such as Liberation Mono): the
// name the Personalize dialog shows.
QString printerFontFamily();

// The name of the PDF for a report printed at `when`, e.g.
// "Savings plan 2026-12-13 14-05-22.pdf": the report name without anything
// that could name another folder, and " (2)", " (3)" ... when that file exists.
QString pdfFilePath(const QString &folder, const QString &reportName, const QDateTime &when);

} // namespace tw

#pragma once
// Everything a window asks of the user or the desktop outside its own
// controls goes through one seam: message boxes, the beep, the file dialog,
// the program's own modal prompts, starting the help viewer, printing and the
// print preview. The program uses the real Qt dialogs; tests install a
// scripted fake so nothing ever blocks on a modal box.

#include "core/settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;
class QPainter;
class QPrinter;
class QRectF;

namespace tw
{

struct Page;

// The titles of the open and save dialogs, which their messages carry too.
inline constexpr char kOpenDialogTitle[] = "Open";
inline constexpr char kSaveDialogTitle[] = "Save As";

// YesNo: Esc and closing the box answer No. YesNoKeepsWork: a question whose
// "No" throws the user's work away ("Changed File in Memory"): Esc and
// closing the box answer Yes, the answer that goes back to the work.
// ReadOnlyCancel: "Open Read-Only" / "Cancel" (a file another copy holds);
// OverwriteSaveAsCancel: "Overwrite" / "Save under another name" / "Cancel"
// (a file changed on disk). Esc and closing the box answer Cancel.
enum class MsgButtons { Ok, YesNo, YesNoKeepsWork, ReadOnlyCancel, OverwriteSaveAsCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Yes, No, ReadOnly, Overwrite, SaveAs, Cancel };

// Draws one page of a picture (the graph) into the given rectangle.
using PageRenderer = std::function<void(QPainter &, const QRectF &)>;

class Dialogs
{
  public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(QWidget *parent, const QString &text, const QString &title,
                              MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) = 0;
    virtual void beep() = 0;
    // Shows one of the program's own dialogs (a prompt, the fund list)
    // modally and returns once it is closed, with its result
    // (QDialog::Accepted or Rejected). The caller reads the answer from the
    // dialog.
    virtual int runModal(QDialog &dialog) = 0;
    // An open or save dialog over `parent`'s window proposing `proposedName`,
    // listing the files of `filter` ("Description|*.ext"). Empty on Cancel or
    // failure. A save dialog does not take a name that fileNameRefusal refuses.
    virtual std::optional<QString>
    chooseFile(QWidget *parent, bool save, const QString &proposedName, const QString &filter) = 0;
    // A save dialog that offers several file types (`types`, each
    // "Description|*.ext"), `preferred` selected at first. The path and the
    // index of the type the user chose; empty on Cancel. Without a dialog of
    // its own, it is chooseFile with the preferred type.
    struct SavedAs {
        QString path;
        int type = 0;
    };
    virtual std::optional<SavedAs> chooseSaveFile(QWidget *parent, const QString &proposedName,
                                                  const QStringList &types, int preferred);
    // Starts the help viewer on a help file of the program's folder, without
    // waiting. False, with a message for the user, when it cannot be started.
    virtual bool startHelpViewer(const QString &helpFile, QString *error) = 0;
    // Prints text pages where the user wants printouts (`where`: the default
    // printer, or a PDF when there is none; a PDF file; the preview first)
    // and tells the user about any failure itself. False when nothing was printed.
    virtual bool printPages(QWidget *parent, const std::vector<Page> &pages,
                            const QString &reportName, PrintTo where) = 0;
    // Prints one page showing a picture drawn by `render`.
    virtual bool printPicture(QWidget *parent, const PageRenderer &render,
                              const QString &reportName, PrintTo where) = 0;
    // The print preview of a document over `parent`: `paint` draws the whole
    // document on the printer it is given, as often as the preview asks, and
    // once more on `printer` (or another printer or file the user chose in
    // the print dialog) when the user prints. True when the user printed;
    // false when the preview was closed without printing.
    virtual bool previewPrintout(QWidget *parent, QPrinter &printer,
                                 const std::function<void(QPrinter &)> &paint) = 0;
};

// The seam in force: the Qt implementation unless a test installed its own.
Dialogs &dialogs();
// Installs a replacement (tests); nullptr restores the Qt implementation.
// Returns the replacement it takes the place of (nullptr for none), which the
// caller puts back when it is done.
Dialogs *setDialogs(Dialogs *replacement);

class QtDialogs : public Dialogs
{
  public:
    MsgResult message(QWidget *parent, const QString &text, const QString &title,
                      MsgButtons buttons, MsgIcon icon) override;
    void beep() override;
    int runModal(QDialog &dialog) override;
    std::optional<QString> chooseFile(QWidget *parent, bool save, const QString &proposedName,
                                      const QString &filter) override;
    std::optional<SavedAs> chooseSaveFile(QWidget *parent, const QString &proposedName,
                                          const QStringList &types, int preferred) override;
    bool startHelpViewer(const QString &helpFile, QString *error) override;
    // These two are the printer backend (widgets/printer.cpp).
    bool printPages(QWidget *parent, const std::vector<Page> &pages, const QString &reportName,
                    PrintTo where) override;
    bool printPicture(QWidget *parent, const PageRenderer &render, const QString &reportName,
                      PrintTo where) override;
    bool previewPrintout(QWidget *parent, QPrinter &printer,
                         const std::function<void(QPrinter &)> &paint) override;
};

} // namespace tw

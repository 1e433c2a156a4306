#pragma once
// The investment manager's home window: opens and saves the investment
// file, opens record entry, sorts, and leads to the listing and current
// value windows. It owns the investment manager's funds and records
// (FundFile) for as long as it is open: they start empty and go with it.
//
// The file in memory is replaced only by a file read whole, written only
// through the atomic safe-write routine, and never discarded while it has
// unsaved changes without asking. The menu holds the file (DataFile): a
// lock against a second copy, a question before overwriting a file changed
// on disk, and Ctrl+S to save in place.

#include "core/session.h"
#include "funds/fundmodel.h"
#include "widgets/controltable.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace tw
{

class DataFile;

class FundMenu : public QWidget
{
    Q_OBJECT
  public:
    // Opens a window that sits behind one of the menu's buttons: the window
    // is a child window of `menu` (so it goes with the menu and counts as
    // part of the investment manager), hides `menu` while it is up and runs
    // `back` when it is gone, which shows the menu again with its
    // information line.
    using SubWindowOpener = std::function<void(FundFile &file, Session &session, QWidget *menu,
                                               std::function<void()> back)>;
    // The windows of "&Display Data" (after the menu found records in
    // memory) and "&Compute Current Value" (after it also found no empty
    // fund). A button whose window is not given stays disabled.
    struct SubWindows {
        SubWindowOpener display;
        SubWindowOpener currentValue;
    };
    // The fund list with the listing, and the prices window.
    static SubWindows standardSubWindows();

    // Loads the menu with nothing in memory. The session's settings are
    // handed on to the windows the menu opens. `backToMenu` runs after the
    // exit has released the records.
    FundMenu(Session &session, std::function<void()> backToMenu, QWidget *parent = nullptr,
             SubWindows subWindows = standardSubWindows());
    ~FundMenu() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const char *name) const;

    // The funds and records in memory, with the name of their file.
    FundFile &fundFile() { return funds_; }
    const FundFile &fundFile() const { return funds_; }

    // Writes the information line into InfoBox.
    void showFileInfo();
    // The text of the Quick Help message.
    static QString quickHelpText();

    // Reads the investment file at `path` into memory, as "&Open File"
    // does once a file is chosen: the whole file or nothing, a file that
    // cannot be read answered with the usual message.
    void openFile(const std::string &path);

    // The whole path of the file in memory (empty when none), and whether it
    // was opened read-only because another copy holds it.
    std::string filePath() const;
    bool fileReadOnly() const;

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void openClick();
    // inPlace: Ctrl+S, to the file in memory without the dialog once it has one.
    void saveClick(bool inPlace);
    // Ctrl+S in one of the menu's windows (Edit Funds, a listing, the prices
    // or value window): saves in place over that window, which stays up.
    void saveFromWindow(QWidget *window);
    // The file's bytes, or nullopt after a message saying why there are none.
    std::optional<std::string> recordBytes(QWidget *over);
    // Writes them through the data file over `over`; true when saved.
    bool writeRecords(QWidget *over, const std::string &bytes, bool inPlace);
    void editClick();
    void sortClick();
    void displayClick();
    void compCurrClick();
    void helpClick();
    void exitClick();
    // True when the user agrees to discard unsaved changes (or there are
    // none).
    bool mayDiscardChanges();
    // True, after the message, when some fund has no record.
    bool checkEmptyFund();
    void backFromSubWindow();
    void openSubWindow(const SubWindowOpener &opener);
    void leave();

    Session &session_;
    const SubWindows subWindows_;
    FundFile funds_;
    std::unique_ptr<DataFile> file_; // the file's path, lock and what was read
    std::function<void()> backToMenu_;
    bool exited_ = false;
    Controls controls_;
    QLabel *infoLine = nullptr;
};

} // namespace tw

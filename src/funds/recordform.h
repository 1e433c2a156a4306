#pragma once
// The record form: adds funds, adds records, pages through a fund's
// records, corrects and deletes them. The code typed decides which amount
// boxes are shown; the fund model stores the record and derives its book
// value; deleting goes through the fund sorts.
//
// One class over several files: recordform.cpp (the form and its small
// routines), recordformpaging.cpp (choosing a fund, paging its records),
// recordformsave.cpp (adding, checking, saving, deleting),
// recordformkeys.cpp (what each box lets through) and recordformhelp.cpp
// (the Entry Help text).
//
// A record being added or corrected can be cancelled (Esc or "Ca&ncel"):
// after asking when anything was typed, the form is as it was before the
// entry began, a fund added for it included.

#include "core/session.h"
#include "funds/funddate.h"
#include "funds/fundmodel.h"
#include "widgets/controltable.h"
#include "widgets/entrybox.h"

#include <QWidget>

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw
{

class RecordForm : public QWidget
{
    Q_OBJECT
  public:
    // `backToFundMenu` runs when the form is gone (its exit, or a fund
    // deleted). The form works on `file` and shows amounts with the
    // session's currency symbol.
    RecordForm(FundFile &file, const Session &session, std::function<void()> backToFundMenu,
               QWidget *parent = nullptr);
    ~RecordForm() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const char *name) const;
    QLineEdit *box(const char *name) const;

    // The amounts of the record on show or being typed (price, number of
    // shares, commission, cash dividend); none once the form is left.
    const std::optional<EntryAmounts> &inputs() const { return inputs_; }
    // The fund chosen (1..fundCount), 0 when none.
    int selectedFund() const { return selectedFund_; }
    // The record on show (its row), 0 when none.
    int shownRecord() const { return entryRecord_; }
    // True while a record is being added or corrected (not yet saved or
    // cancelled).
    bool entryUnderWay() const { return typing_; }

    // The Entry Help, one element per line (179), `today` already formatted.
    static QStringList entryHelpLines(const QString &today);
    // How this system writes short dates (the year always with four digits).
    static DateFormat systemDateFormat();
    static Date today();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    // What "&Save Record" does with the boxes: a record added after the
    // others, or the record on show corrected.
    enum class Entry { NewRecord, Correction };

    void buildForm();
    void findControls();
    void setUpBoxes();
    void connectButtons();

    // Paging (recordformpaging.cpp).
    void chooseFund(int index);
    void nextClick();
    void prevClick();
    void showNextRecord();
    void showPreviousRecord();
    void showRecordNumber();
    void showRecord(int row);

    // Adding, checking, saving, deleting (recordformsave.cpp).
    void createFundClick();
    void correctClick();
    void addOrSaveRecord();
    bool dateRefused();
    void startTyping();
    bool recordAccepted();
    void saveRecord();
    void deleteClick();
    void flashCompleted();
    // Cancelling an entry (recordformsave.cpp).
    void rememberForm();
    bool typedSinceStart() const;
    void cancelClick();
    // The title names the file held and marks unsaved changes.
    void showTitle();

    // Keys (recordformkeys.cpp).
    bool codeKey(QKeyEvent *e);
    bool dateKey(QKeyEvent *e);
    bool fundChooserKey(QKeyEvent *e);
    bool amountKey(QLineEdit *edit, QKeyEvent *e);
    void codeLeft();
    void dateLeft();

    // Small routines (recordform.cpp).
    void showAllValueBoxes();
    void enableEntryBoxes();
    void disableEntryBoxes();
    void clearEntryBoxes();
    void showCounts();
    void exitClick();
    void leave();
    bool fundChosen() const;
    void setTyping(bool typing);
    void resetInputs();
    // Where an amount box's number lives: one field of the amounts typed.
    EntryField amountField(Currency EntryAmounts::*amount);
    void hideUnusedBoxes(char code);
    QString todayText() const;
    QString message(const QString &text, const QString &title);

    FundFile &file_;
    const Session &session_;
    std::function<void()> back_;
    bool exited_ = false;
    bool typing_ = false;     // the add button reads "&Save Record"
    bool dateEdited_ = false; // a key landed in the date box since a record was shown
    bool busy_ = false;       // inside our own message box
    Entry entry_ = Entry::NewRecord;
    DateFormat dateFormat_;

    // What the form showed before an entry began, for its cancel.
    struct FormBefore {
        QString boxes[6]; // code, date, price, shares, commission, cash dividend
        QString number, book;
        std::optional<EntryAmounts> inputs;
        int entryRecord = 0, foundRecord = 0;
        bool dateEdited = false;
        // A fund added for this entry: the list and the choice before it.
        bool fundAdded = false;
        int fundIndex = -1;
        QString fundText;
        int selectedFund = 0, entryFund = 0;
        bool fileChanged = false;
        // What the boxes held once the entry began: anything else was typed.
        QString started[6];
    };
    std::optional<FormBefore> before_;

    // The amounts typed, and whether a box was typed into since it was last
    // read.
    std::optional<EntryAmounts> inputs_;
    bool inputEdited_ = false;
    // The entry boxes' view of the edit flag.
    struct EditView final : EntryBoxes::Form {
        explicit EditView(bool &edited) : edited_(edited) {}
        bool inputEdited() const override { return edited_; }
        void endEdit() override { edited_ = false; }
        bool &edited_;
    } editView_{inputEdited_};
    // The fund chosen, the fund paged through, the row the paging starts from, and the row
    // of the record last shown.
    int selectedFund_ = 0;
    int entryFund_ = 0;
    int entryRecord_ = 0;
    int foundRecord_ = 0;

    Controls controls_;
    EntryBoxes *entries_ = nullptr;
    QComboBox *fundChooser = nullptr;
    QLineEdit *codeBox = nullptr, *dateBox = nullptr, *priceBox = nullptr, *sharesBox = nullptr,
              *commissionBox = nullptr, *cashDividendBox = nullptr;
    QLabel *recordNumber = nullptr, *codeLegend = nullptr, *codeCaption = nullptr,
           *bookValue = nullptr, *fundCountLabel = nullptr, *recordCountLabel = nullptr,
           *statusLine = nullptr;
    QPushButton *previousButton = nullptr, *nextButton = nullptr, *exitButton = nullptr,
                *newFundButton = nullptr, *addButton = nullptr, *deleteButton = nullptr,
                *correctButton = nullptr, *cancelButton = nullptr;
    QPlainTextEdit *entryHelp = nullptr;
};

} // namespace tw

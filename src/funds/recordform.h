#pragma once
// The record form: adds funds, adds records, pages through a fund's
// records, corrects and deletes them. The code typed decides which amount
// boxes are shown; the fund model stores the record and derives its book
// value; deleting goes through the fund sorts.

#include "widgets/controls.h"
#include "funds/fundmodel.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw
{

struct Workspace;
class EntryBoxes;

class RecordForm : public QWidget
{
    Q_OBJECT
  public:
    // `backToFundMenu` runs when the form is gone (its exit, or a fund
    // deleted).
    RecordForm(Workspace &ws, std::function<void()> backToFundMenu, QWidget *parent = nullptr);
    ~RecordForm() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    QPushButton *button(const char *name) const;
    QLineEdit *box(const char *name) const;

    // The Entry Help, one element per line (179), `today` already formatted.
    static QStringList entryHelpLines(const QString &today);
    // How this system writes short dates (the year always with four digits).
    static DateFormat systemDateFormat();
    static Date today();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    // Routines of the form.
    void ShowNextRecord();
    void ShowPreviousRecord();
    void ShowRecordNumber();
    void ShowAllValueBoxes();
    void EnableEntryBoxes();
    void DisableEntryBoxes();
    void ClearEntryBoxes();
    void AddOrSaveRecord();
    void SaveRecord();
    void ValidateRecord();
    void FlashCompleted();

    void showRecord(int row);
    void showCounts();
    void chooseFund(int index);
    void nextClick();
    void prevClick();
    void createFundClick();
    void correctClick();
    void deleteClick();
    void exitClick();
    bool fundChosen() const;
    void setTyping(bool typing);
    void resetInputs();
    void hideUnusedBoxes(char code);
    bool codeKey(QKeyEvent *e);
    bool dateKey(QKeyEvent *e);
    void dateLeft();
    QString todayText() const;
    QString message(const QString &text, const QString &title);

    Workspace &ws;
    std::function<void()> back_;
    bool exited_ = false;
    bool typing_ = false;     // AddaRec reads "&Save Record"
    bool dateEdited_ = false; // a key landed in the date box since a record was shown
    bool busy_ = false;       // inside our own message box
    int RecordRejected = 0;
    DateFormat dateFormat_;

    Controls controls_;
    EntryBoxes *entries_ = nullptr;
    QComboBox *Funds = nullptr;
    QLineEdit *InTrans = nullptr, *InDate = nullptr, *InPrice = nullptr, *InNumber = nullptr,
              *InComm = nullptr, *InCashDiv = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label11 = nullptr, *Label13 = nullptr,
           *NumFunds = nullptr, *NumRec = nullptr, *Done = nullptr;
    QPushButton *PrevRec = nullptr, *NextRec = nullptr, *ExBut = nullptr, *createfund = nullptr,
                *AddaRec = nullptr, *DelRec = nullptr, *Correctrec = nullptr;
    QPlainTextEdit *TxtBox = nullptr;
};

} // namespace tw

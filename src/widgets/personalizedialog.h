#pragma once
// The Personalize dialog: the printer font choice, the currency symbol, the
// owner's name and where printouts go. Changes apply to the session at once
// (the font and the printout choice on click, the name when its box is left,
// the symbol on exit); leaving the dialog always writes "Personal.twl" in the
// current folder: the settings changed here over what the file then holds. There is no
// cancel: Esc and closing the window leave the same way as "E&xit to Menu".

#include "core/settings.h"
#include "widgets/controltable.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw
{

struct Session;

class PersonalizeDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit PersonalizeDialog(Session &session, QWidget *parent = nullptr);

    // The controls by name ("Frame1", "PtrFt0".."PtrFt3", "InCurrency",
    // "InMyName", "ExitFonts" ...).
    QWidget *control(const QString &name) const { return controls_.value(name); }
    QRadioButton *fontOption(int index) const;
    // Where printouts go: 0 the default printer, 1 a PDF file, 2 a preview first.
    QRadioButton *printToOption(int index) const;
    QLineEdit *currencyBox() const;
    QLineEdit *nameBox() const;
    QPushButton *exitButton() const;
    // True while the currency symbol box is being typed into.
    bool inputEdited() const { return inputEdited_; }

    // Esc and the window's close: save and close like ExitFonts.
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool currencyKey(const QKeyEvent *key);
    void currencyLostFocus();
    void nameLostFocus();
    void saveAndClose();

    Session &session_;
    Settings started_; // as the dialog opened: what its user changed differs
    bool inputEdited_ = false;
    Controls controls_;
    bool closing_ = false;
};

} // namespace tw

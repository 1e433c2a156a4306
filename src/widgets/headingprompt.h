#pragma once
// The header prompt: asks for the one-line header of a printout and returns
// it in the heading, or "1" when cancelled. With other captions it asks
// for the name of a new fund the same way.

#include "widgets/controltable.h"

#include <QDialog>
#include <QValidator>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw
{

// Keeps a text box free of double quotes and line breaks (texts that end up
// between double quotes on one line of a file: a pasted text loses them)
// and at most `maxChars` characters long, counted as characters, not UTF-16
// units: of a text typed or pasted into it only what fits is kept (a key
// typed into a full box is refused). Applies to typing and pasting alike;
// setText() is not checked.
class QuotelessValidator : public QValidator
{
  public:
    QuotelessValidator(int maxChars, QObject *parent);
    State validate(QString &input, int &pos) const override;

  private:
    int maxChars_;
};

class HeadingPrompt : public QDialog
{
    Q_OBJECT
  public:
    explicit HeadingPrompt(QWidget *parent = nullptr);

    QLabel *questionLabel() const;       // the question label
    QLineEdit *answerBox() const;        // the answer box
    QPushButton *continueButton() const; // "Continue &Printout"
    QPushButton *cancelButton() const;   // "&Cancel"
    QWidget *control(const QString &name) const { return controls_.value(name); }

    // The answer: the typed text once "Continue &Printout" was pressed;
    // nullopt for "&Cancel", Esc or closing the window, and for the text "1",
    // which the printouts have always taken as a cancel.
    std::optional<std::string> answer() const { return answer_; }

    // "&Cancel", Esc and closing the window: no answer.
    void reject() override;

    // Loads a fresh prompt, gives the question and the accept button other
    // captions when these are not empty, shows it modally (through the
    // dialog seam, which tests script) and returns the answer.
    static std::optional<std::string> ask(QWidget *parent, const QString &fNameCaption = QString(),
                                          const QString &aceptCaption = QString());

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void continueClicked();

    std::optional<std::string> answer_;
    Controls controls_;
};

// A calculator's print button, up to the printing: without a result the
// message `noData` (title "Help"); otherwise the header prompt. The heading
// when the printout is to be made.
std::optional<std::string>
askPrintoutHeading(bool haveResult, QWidget *tool,
                   const QString &noData = QStringLiteral("No data to print. Calculate."));

} // namespace tw

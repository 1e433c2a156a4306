#pragma once
// The value prompt: a small modal dialog that asks one question for one
// number: the price per share of the fund display, or the line of the net
// worth statement to insert a blank line at.
//
// ask() shows it modally and returns the text typed when "&OK" is pressed;
// nullopt for "&Cancel", Escape or closing the window, and for an empty
// answer, which every caller takes as a cancel. The box starts empty and
// takes digits and one "." only (other keys beep; a pasted text keeps its
// digits and first point), at most kMaxChars characters. Enter moves the
// focus to "&OK".

#include "widgets/controltable.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw
{

class NumberPrompt : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kMaxChars = 20;

    explicit NumberPrompt(const QString &question, QWidget *parent = nullptr);

    QLabel *questionLabel() const;     // the question
    QLineEdit *valueBox() const;       // the number typed
    QPushButton *okButton() const;     // "&OK"
    QPushButton *cancelButton() const; // "&Cancel"

    // "   Current Price per Share"
    static QString priceQuestion();
    // "   Insert a blank line       at line number <line> ?"
    static QString insertLineQuestion(int line);

    // The answer; nullopt until "&OK" was pressed with a number typed.
    std::optional<std::string> answer() const { return answer_; }

    // "&Cancel", Escape and closing the window: no answer.
    void reject() override;

    // Shows a fresh prompt modally (through the dialog seam, which tests
    // script) and returns its answer.
    static std::optional<std::string> ask(const QString &question, QWidget *parent);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void acceptClicked();

    std::optional<std::string> answer_;
    Controls controls_;
};

} // namespace tw

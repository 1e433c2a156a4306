#pragma once
// The value prompt: a small modal dialog that asks for one number.
//
//   Mode 1 or 2 (InsertAsset, InsertLiability) with PromptLine set to the
//   line number to propose: asks "   Insert a blank line       at line
//   number <PromptLine> ?" (the net worth statement).
//   Any other Mode (0 for the fund display): asks "   Current Price per
//   Share", a price per share.
//
// ask() loads the prompt (which sets PromptLine back to 0), shows it
// modally and returns PromptValue: the text typed when "&OK" is pressed,
// "" for "&Cancel", Escape or closing the window. The box starts empty and
// takes digits and one "." only (other keys beep; a pasted text keeps its
// digits and first point), at most kMaxChars characters. Enter moves the
// focus to "&OK". An empty answer from "&OK" is "" too, so every caller
// treats "" as a cancel.

#include "widgets/controls.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw
{

struct Workspace;

class NumberPrompt : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kMaxChars = 20;

    // Loads the prompt for ws.Mode and ws.PromptLine, then sets PromptLine 0.
    explicit NumberPrompt(Workspace &ws, QWidget *parent = nullptr);

    QLabel *label1() const;            // the question
    QLineEdit *curVal() const;         // the number typed
    QPushButton *acceptButton() const; // "&OK"
    QPushButton *noAccept() const;     // "&Cancel"

    // The question for a Mode and proposed line.
    static QString question(int mode, int promptLine);

    // "&Cancel", Escape and closing the window: PromptValue "".
    void reject() override;

    // Shows a fresh prompt modally and returns PromptValue (also left in
    // ws.PromptValue).
    static std::string ask(Workspace &ws, QWidget *parent);

    // For window tests of the callers: while a script is set, ask() does not
    // show the prompt but passes the loaded prompt to the script, then types
    // the returned text into CurVal key by key and presses "&OK", or presses
    // "&Cancel" for nullopt. An empty function restores the dialog.
    using Script = std::function<std::optional<QString>(NumberPrompt &prompt)>;
    static void setScript(Script script);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void acceptClicked();

    Workspace &ws_;
    Controls controls_;
};

} // namespace tw

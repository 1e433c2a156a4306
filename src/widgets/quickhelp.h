#pragma once
// The Quick Help panel of a calculator: the help button ("Quick &Help" /
// "Close &Help") toggles a locked cyan text panel lying over the result grid,
// and the standard InputsChanged routine that discards a result (and closes
// the panel) when an input changes.

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

namespace tw
{

class Grid;

// The multi-line help panel (read-only, a vertical scroll bar). Its view
// always holds a whole number of lines, so that no line is ever shown cut
// at the bottom edge: a help text one line longer than the panel would
// otherwise show its last word, "End", sliced in half. The few pixels left
// over below the last line show the panel's colour.
class HelpPanel : public QPlainTextEdit
{
  public:
    explicit HelpPanel(QWidget *parent = nullptr);
    // The height of one line of the panel's text, in pixels.
    int lineHeight() const;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void fitWholeLines();
    QMargins margins_;
};

extern const char *const kQuickHelpCaption; // "Quick &Help"
extern const char *const kCloseHelpCaption; // "Close &Help"

// A help text tabled by line number (counted from 1): every line up to
// endLine - 1 ends in "\n", unlisted lines are empty, so the end marker the
// panel appends falls on line `endLine`. With endLine 0 the text ends after
// the last listed line.
QString helpTextFromLines(std::initializer_list<std::pair<int, QString>> lines, int endLine = 0);
QString helpTextFromLines(const std::vector<std::pair<int, QString>> &lines, int endLine = 0);

class QuickHelp : public QObject
{
  public:
    // What Quick Help may see and change of its window's form: whether the
    // help is shown, whether an input is being edited, and whether a result
    // is on show (nothing to graph or print without one).
    class Form
    {
      public:
        virtual bool helpShown() const = 0;
        virtual void toggleHelp() = 0;
        virtual void helpClosed() = 0;
        virtual void startEdit() = 0;
        virtual void endEdit() = 0;
        virtual void forgetResult() = 0;

      protected:
        ~Form() = default;
    };
    // `printButton` and `graphButton` may be null (a tool without one). The
    // help button's clicks run toggle().
    QuickHelp(Form &form, QAbstractButton *helpButton, QPlainTextEdit *panel, Grid *grid,
              QWidget *printButton, QWidget *graphButton, QObject *parent = nullptr);

    // The help text without its end marker, and how many blanks stand before
    // "End" (50 unless the tool says otherwise).
    void setText(const QString &helpText) { text_ = helpText; }
    void setEndBlanks(int blanks) { blanks_ = blanks; }
    // Another button that, like print and graph, acts on the result shown:
    // disabled while the panel is open.
    void alsoDisable(QWidget *button) { others_.push_back(button); }
    // Where Enter in the panel sends the focus.
    void setFirstEntry(QWidget *box) { firstEntry_ = box; }
    // The window's own InputsChanged, which closing the panel runs; by
    // default the standard inputsChanged().
    void setInputsChanged(std::function<void()> routine) { windowRoutine_ = std::move(routine); }

    // The help button's click: opens the panel, or closes it through the
    // window's InputsChanged (which empties the grid and forgets the results).
    void toggle();

    // The standard InputsChanged: input edited; nothing more while the help
    // is shown; else empty the panel, empty the grid below its heading row
    // (unless clearGrid is false), close the panel if its button reads
    // "Close &Help" (no input edited then), help not shown, results 0.
    void inputsChanged(bool clearGrid = true);

    // True while the button reads "Close &Help".
    bool isOpen() const;
    // The text the panel shows when open: help text, blanks, "End".
    QString panelText() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    Form &form_;
    QAbstractButton *button_;
    QPlainTextEdit *panel_;
    Grid *grid_;
    QWidget *print_, *graph_;
    std::vector<QWidget *> others_;
    QWidget *firstEntry_ = nullptr;
    QString text_;
    int blanks_ = 50;
    std::function<void()> windowRoutine_;
};

} // namespace tw

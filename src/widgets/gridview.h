#pragma once
// The view of a grid's cells: the heading row and the fixed first column as
// its headers, the keys a grid answers, and the presses it reports. What a
// key or a press means is for the grid that owns the view (its Owner).

#include <QHeaderView>
#include <QKeySequence>
#include <QString>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

namespace tw
{

// The heading row and the fixed first column. The grid sets both their sizes;
// the size the view asks them for is that one, not one measured from the
// texts of up to 200 sections each time the texts change.
class GridHeader : public QHeaderView
{
  public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }

  protected:
    // The first column goes on below the last row as empty sections, as the
    // view's empty rows do.
    void paintEvent(QPaintEvent *e) override;
};

class GridView : public QTableView
{
  public:
    // What the view tells the grid that owns it, and asks of it.
    class Owner
    {
      public:
        // The last row Tab walks the cells to; 0: Tab leaves the grid.
        virtual int tabLastRow() const = 0;
        // Tab or Shift+Tab inside the grid; false when the key leaves it.
        virtual bool tabStep(bool forward) = 0;
        // The room the view has changed, or it was shown.
        virtual void layoutColumns() = 0;
        // What Ctrl+C puts on the clipboard.
        virtual QString copyText() const = 0;
        // Every key pressed (its Qt::Key code), before anything is done
        // with it; then a key that types a character (its code).
        virtual void pressedKey(int qtKey) = 0;
        virtual void typedKey(int code) = 0;
        // The view got the focus (not on mere window activation).
        virtual void focused() = 0;
        // A mouse press begins and ends: a move it makes is reported once
        // both the current cell and the selection have followed it.
        virtual void pressBegins() = 0;
        virtual void pressEnds() = 0;

      protected:
        ~Owner() = default;
    };

    GridView(Owner *owner, QWidget *parent) : QTableView(parent), g_(owner) {}

    // A key that runs `command` while the view has the focus.
    void addKeyCommand(const QKeySequence &key, std::function<void()> command)
    {
        keyCommands_.emplace_back(key, std::move(command));
    }

  protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Below the last row, empty rows to the foot of the view: a taller
    // window shows a taller table, not a blank.
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

  private:
    // Runs the command added for `key`; false when there is none.
    bool runKeyCommand(const QKeySequence &key);

    Owner *g_;
    std::vector<std::pair<QKeySequence, std::function<void()>>> keyCommands_;
};

} // namespace tw

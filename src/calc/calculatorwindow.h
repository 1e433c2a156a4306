#pragma once
// The frame the six calculator windows share: the window and its control
// table (entry boxes, the help panel and the result grid lying over each
// other, the button row), Quick Help, the entry boxes, the result grid set
// up from a table of headings, widths and alignments and filled from the
// engine's rows, and the graph, print and exit steps. A calculator window
// is its control table, its entry rows and its calculate handler.
//
// Each window holds its engine's typed input and its last result, so
// nothing one calculator leaves behind can reach the next.

#include "core/chartdata.h"
#include "core/printmodel.h"
#include "core/session.h"
#include "widgets/controltable.h"
#include "widgets/entrybox.h"
#include "widgets/grid.h"
#include "widgets/quickhelp.h"
#include "widgets/toolexit.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace tw
{

// What a calculator's form is doing: an entry being typed, the Quick Help
// shown, a result on show. Quick Help and the entry boxes see it through
// their own narrow views; the window changes it only through these names.
class FormState final : public QuickHelp::Form, public EntryBoxes::Form
{
  public:
    bool inputEdited() const override { return edited_; }
    void startEdit() override { edited_ = true; }
    void endEdit() override { edited_ = false; }

    bool helpShown() const override { return helpShown_; }
    void toggleHelp() override { helpShown_ = !helpShown_; }
    void helpClosed() override { helpShown_ = false; }

    bool hasResult() const { return hasResult_; }
    void resultShown() { hasResult_ = true; }
    void forgetResult() override { hasResult_ = false; }

  private:
    bool edited_ = false;
    bool helpShown_ = false;
    bool hasResult_ = false;
};

class CalculatorWindow : public QWidget
{
    Q_OBJECT
  public:
    // One column of a result grid.
    struct GridColumn {
        const char *heading;
        int extraWidth; // twips beyond what the grid gives a column
        Grid::Align align;
        // The heading a saved table gives the column, where the one shown
        // lacks its unit; nullptr: the one shown.
        const char *csvHeading = nullptr;
        Grid::Holds holds = Grid::Holds::Figures;
    };

    ~CalculatorWindow() override;

    QWidget *control(const QString &name) const { return controls_.value(name); }
    Grid *grid() const { return grid_; }
    EntryBoxes *entries() const { return entries_; }
    // True while an entry box is being typed into; while the Quick Help is shown.
    bool inputEdited() const { return form_.inputEdited(); }
    bool helpShown() const { return form_.helpShown(); }
    bool hasResult() const { return form_.hasResult(); }
    // Rows (or entries) of the result on show; 0: none.
    int resultRows() const { return form_.hasResult() ? resultRows_ : 0; }
    // What the graph button draws now (the last result's chart).
    ChartData graph() const { return chartData(); }

  protected:
    // The control names of the frame's parts in the window's table.
    struct FrameNames {
        const char *grid, *helpPanel, *calculate, *print, *graph, *help, *exit;
    };

    CalculatorWindow(Session &session, std::function<void()> backToMenu, QWidget *parent);

    // Builds the window: its caption, the controls of `table` (the grid and
    // the help panel among them) and the Tab order of the named controls.
    void buildFrame(const QString &caption, std::initializer_list<ControlSpec> table,
                    const FrameNames &names, std::initializer_list<const char *> tabOrder,
                    double windowFontPoints = 9.75);
    // Quick Help with its text; Enter in the panel goes to `firstEntry`.
    void setUpQuickHelp(const QString &text, const char *firstEntry);
    // The entry boxes of the window's inputs.
    void setUpEntries(std::initializer_list<EntrySpec> table);
    // The result grid: columns, rows (heading row included), heading height
    // in twips; headings centred, the first cell current.
    void setUpGrid(const std::vector<GridColumn> &columns, int rows, int headingHeight);
    // Writes engine rows (each with `row` and `cells`) into the grid.
    template <typename Rows> void fillGrid(const Rows &rows)
    {
        for (const auto &r : rows)
            for (std::size_t c = 0; c < r.cells.size(); ++c)
                grid_->setText(r.row, static_cast<int>(c), q(r.cells[c]));
    }

    // A calculation left `rows` result rows (none: nothing on show).
    void setResultRows(int rows)
    {
        resultRows_ = rows;
        if (rows > 0)
            form_.resultShown();
        else
            form_.forgetResult();
    }

    // The start of a calculation: the help closed, the shown result
    // forgotten, no box left in the middle of an edit.
    void startCalculation();

    // Forgets the shown result when an input changes; the standard one by
    // default.
    virtual void inputsChanged();
    virtual void calculate() = 0;
    // The graph of the last result (called only when there is one).
    virtual ChartData chartData() const = 0;
    // Builds the printout of the last result and prints it.
    virtual void print(const ReportSetup &setup) = 0;
    virtual QString noDataToPrint() const;

    Session &session_;
    FormState form_;
    int resultRows_ = 0;

    Grid *grid_ = nullptr;
    QPlainTextEdit *helpPanel_ = nullptr;
    QPushButton *calculateButton = nullptr, *printButton = nullptr, *graphButton = nullptr,
                *helpButton = nullptr, *exitButton = nullptr;
    EntryBoxes *entries_ = nullptr;
    QuickHelp *help_ = nullptr;
    Controls controls_;

    void closeEvent(QCloseEvent *event) override;

  private:
    void graphClick();
    void printClick();

    ToolExit exit_;
};

} // namespace tw

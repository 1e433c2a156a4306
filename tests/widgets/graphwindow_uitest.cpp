/*
 * Tests `GraphWindow`, which draws a chart built from a tool's figures, switches between drawings
 * on button presses, prints, and hands control back on exit. Each test fills a `ToolData` with
 * `fillTables`, picks a kind and mode, and calls `open()`. `open()` builds the `ChartData` with
 * `chartOf`, shows the window and waits for it to become active. Helpers read the chart's points,
 * indexed from 1, and each button's shown and enabled state. `FakeDialogs` records the messages,
 * printed pictures and print destinations. The exit callback records the tool's kind and whether
 * the window was already hidden.
 */
#include "core/chartdata.h"
#include "support/fakedialogs.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tw;
using tw::test::FakeDialogs;

namespace
{

Currency money(double d)
{
    return Currency::fromDouble(d);
}

// What the tools hand over, and which kind of tool draws it: kind 0 the
// funds, 1 savings (mode 1 the plan, 2 comparisons), 2 and 3 retirement
// income (percentage, fixed amount), 4 mortgages and loans, 5 capital
// required, 6 compound growth comparisons, 7 the 401(k) plan.
struct ToolData {
    // One value per period, labelled by period.
    std::vector<ChartPoint> years;
    // Value before the first period, which kinds 3 and 4 draw first.
    Currency opening;
    std::vector<ChartPoint> entries;
    std::vector<FundPoint> funds;
    std::string title;
    std::string currencySymbol;
    int kind = 0, mode = 0;
    // Lets a test check that drawing leaves the figures exactly as the tool wrote them.
    friend bool operator==(const ToolData &, const ToolData &) = default;
};

// The chart each kind of tool builds from its figures.
ChartData chartOf(const ToolData &t)
{
    // Kinds 2, 5 and 7 fall to the default. Kind 1 draws comparisons in every mode but 1, with the
    // currency symbol in the axis title. Kinds 3 and 4 pass the opening value, which the tests see
    // drawn first, shifting each period's value one point later.
    switch (t.kind) {
    case 0:
        return fundsChart(t.funds);
    case 1:
        if (t.mode == 1)
            return yearSeriesChart(t.title, t.years);
        return comparisonsChart(t.title, "Value " + t.currencySymbol, t.entries);
    case 3:
    case 4:
        return yearSeriesChart(t.title, t.years, t.opening);
    case 6:
        return comparisonsChart(t.title, "Gain %", t.entries);
    default:
        return yearSeriesChart(t.title, t.years);
    }
}

// Every kind of figure filled at once so that each kind can only draw the
// right one: year values 100.5, 200.5, ..., comparison values 10.25, 20.5,
// ... (also the funds' gains) and fund values from a fixed list.
void fillTables(ToolData &t, int count)
{
    t.opening = money(50);
    // Picked by i % 5. For i = 1, 2, 3, 4 this gives 1234.99, 999.9999, 0.5 and 12.
    const double fundValues[] = {0, 1234.99, 999.9999, 0.5, 12};
    for (int i = 1; i <= count; ++i) {
        // Year i gets 100i + 0.5, so three years give 100.5, 200.5 and 300.5.
        t.years.push_back({std::to_string(i), money(100 * i + 0.5)});
        const std::string name = "Entry " + std::to_string(i);
        t.entries.push_back({name, money(10.25 * i)});
        // Funds share the entries' names and 10.25·i, which the first funds drawing shows as its
        // values.
        t.funds.push_back({name, money(10.25 * i), money(fundValues[i % 5])});
    }
    t.title = "Some title";
    t.currencySymbol = "$";
}

struct ButtonState {
    bool visible, enabled;
    friend bool operator==(const ButtonState &, const ButtonState &) = default;
};
std::ostream &operator<<(std::ostream &os, const ButtonState &b)
{
    return os << (b.visible ? "shown" : "hidden") << "/" << (b.enabled ? "enabled" : "disabled");
}

// `Hid` expects a hidden button that is still enabled, since equality compares both fields.
constexpr ButtonState On{true, true};
constexpr ButtonState Off{true, false};
constexpr ButtonState Hid{false, true};

// Expected states of the four drawing buttons. Exit and print are always expected shown and
// enabled.
struct Buttons {
    ButtonState oned, pie2d, sav2d, threeDee;
};

class GraphWindowTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // `form` is a `QPointer`, so it is null if the window already deleted itself on exit.
        if (form)
            delete form.data();
    }

    GraphWindow *open()
    {
        // The callback notes the kind and whether the window was already hidden when control came
        // back. It checks `form` first, since it may be gone.
        form = new GraphWindow(chartOf(tool), printTo, [this] {
            exits.push_back(tool.kind);
            hiddenAtExit = form && !form->isVisible();
        });
        form->show();
        // Made active so key presses and access keys reach the window.
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    QPushButton *button(const char *name) const
    {
        auto *b = form->findChild<QPushButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    ButtonState state(const char *name) const
    {
        QPushButton *b = button(name);
        return {!b->isHidden(), b->isEnabled()};
    }
    void expectButtons(const Buttons &want) const
    {
        EXPECT_EQ(state("Oned"), want.oned) << "Oned";
        EXPECT_EQ(state("Pie2d"), want.pie2d) << "Pie2d";
        EXPECT_EQ(state("Sav2D"), want.sav2d) << "Sav2D";
        EXPECT_EQ(state("ThreeDee"), want.threeDee) << "ThreeDee";
        EXPECT_EQ(state("exitButton"), On) << "exitButton";
        EXPECT_EQ(state("printButton"), On) << "printButton";
    }
    std::vector<double> values() const
    {
        std::vector<double> v;
        // Chart points are read from 1 to `pointCount()`.
        for (int i = 1; i <= form->chart()->pointCount(); ++i)
            v.push_back(form->chart()->value(i));
        return v;
    }
    QStringList labels() const
    {
        QStringList l;
        for (int i = 1; i <= form->chart()->pointCount(); ++i)
            l << form->chart()->label(i);
        return l;
    }
    QStringList legends() const
    {
        QStringList l;
        for (int i = 1; i <= form->chart()->pointCount(); ++i)
            l << form->chart()->legendText(i);
        return l;
    }

    FakeDialogs fake;
    ToolData tool;
    tw::PrintTo printTo = tw::PrintTo::Printer; // where the opener sends printouts
    QPointer<GraphWindow> form;
    std::vector<int> exits;
    bool hiddenAtExit = false;
};

TEST_F(GraphWindowTest, WindowLayout)
{
    fillTables(tool, 3);
    tool.kind = 0;
    open();
    EXPECT_EQ(form->windowTitle(), "Graphs");
    EXPECT_EQ(form->size(), QSize(632, 424));
    const std::pair<const char *, const char *> captions[] = {
        {"exitButton", "E&xit to Menu"}, {"printButton", "&To Printer"},
        {"Oned", "&Gain/Loss %"},        {"Pie2d", "&Value of each fund"},
        {"Sav2D", "Show Graph in &2D"},  {"ThreeDee", "Show Graph in &3D"},
    };
    for (auto [name, caption] : captions)
        EXPECT_EQ(button(name)->text(), caption) << name;
    // The chart fills the window apart from a 2-pixel top margin and the button strip below.
    EXPECT_EQ(form->chart()->geometry(), QRect(0, 2, 631, 393));
    auto *strip = form->findChild<QLabel *>("Label1");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->text().isEmpty());
    // Colour printing starts off.
    EXPECT_EQ(form->colorPrint(), 0);
}

struct LoadCase {
    int kind, mode;
    // The chart's number for the drawing shown, as read by `shownGraph()`.
    int shown;
    const char *title;
    const char *leftTitle;
    std::vector<double> values;
    QStringList labels, legends;
    ChartType type;
    Buttons buttons;
};

TEST_F(GraphWindowTest, FirstDrawingByKindOfTool)
{
    const QStringList years{"1", "2", "3"};
    const QStringList entries{"Entry 1", "Entry 2", "Entry 3"};
    const std::vector<double> endValues{100.5, 200.5, 300.5};
    const std::vector<double> startValues{50, 100.5, 200.5};
    const std::vector<double> comparisons{10.25, 20.5, 30.75};
    // For year series, Sav2D is shown but disabled, since the drawing is already 2D, and the fund
    // buttons are hidden. Funds instead hide Sav2D.
    const Buttons yearButtons{Hid, Hid, Off, On};
    const Buttons fundButtons{On, On, Hid, On};
    // Funds open as graph 1 and comparisons as graph 6. The other year series open as graph 3,
    // which kinds 3 and 4 shift to start at the opening 50. Kind 0 is titled "Current Value " with
    // its trailing space.
    const LoadCase cases[] = {
        {0,
         0,
         1,
         "Current Value ",
         "Gain %",
         comparisons,
         {"", "", ""},
         entries,
         ChartType::Bar2D,
         fundButtons},
        {1, 1, 3, "Some title", "", endValues, years, {"", "", ""}, ChartType::Bar2D, yearButtons},
        {1,
         2,
         6,
         "Some title",
         "Value $",
         comparisons,
         {"", "", ""},
         entries,
         ChartType::Bar2D,
         yearButtons},
        {2, 0, 3, "Some title", "", endValues, years, {"", "", ""}, ChartType::Bar2D, yearButtons},
        {3,
         2,
         3,
         "Some title",
         "",
         startValues,
         years,
         {"", "", ""},
         ChartType::Bar2D,
         yearButtons},
        {4,
         1,
         3,
         "Some title",
         "",
         startValues,
         years,
         {"", "", ""},
         ChartType::Bar2D,
         yearButtons},
        {4,
         2,
         3,
         "Some title",
         "",
         startValues,
         years,
         {"", "", ""},
         ChartType::Bar2D,
         yearButtons},
        {5, 0, 3, "Some title", "", endValues, years, {"", "", ""}, ChartType::Bar2D, yearButtons},
        {6,
         0,
         6,
         "Some title",
         "Gain %",
         comparisons,
         {"", "", ""},
         entries,
         ChartType::Bar2D,
         yearButtons},
        {7, 0, 3, "Some title", "", endValues, years, {"", "", ""}, ChartType::Bar2D, yearButtons},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " Mode " << c.mode);
        // Reset each round, since `fillTables` appends to the tables.
        tool = ToolData{};
        fillTables(tool, 3);
        tool.kind = c.kind;
        tool.mode = c.mode;
        open();
        EXPECT_EQ(form->shownGraph(), c.shown);
        EXPECT_EQ(form->chart()->title(), c.title);
        EXPECT_EQ(form->chart()->leftTitle(), c.leftTitle);
        EXPECT_EQ(form->chart()->legendStyle(), 1);
        EXPECT_EQ(form->chart()->printStyle(), 0);
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(legends(), c.legends);
        EXPECT_EQ(form->chart()->chartType(), c.type);
        expectButtons(c.buttons);
        // Deleted so the next round opens a fresh window. The `QPointer` clears itself.
        delete form.data();
    }
}

TEST_F(GraphWindowTest, StartOfPeriodSeriesShiftsTheValuesByOneRow)
{
    fillTables(tool, 3);
    tool.kind = 4;
    tool.mode = 1;
    const ToolData before = tool;
    open();
    // Opening 50 first, then years 1 and 2. Year 3's 300.5 drops out, while the labels still run 1
    // to 3.
    EXPECT_EQ(values(), (std::vector<double>{50, 100.5, 200.5}));
    EXPECT_EQ(labels(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(tool, before) << "drawing leaves the tool's figures as the tool wrote them";
}

TEST_F(GraphWindowTest, SingleItemDrawsTwoPoints)
{
    // With a single year, kinds 3 and 4 still draw two points: the opening 50 and year 1's 100.5.
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        tool = ToolData{};
        fillTables(tool, 1);
        tool.kind = kind;
        open();
        EXPECT_EQ(form->chart()->pointCount(), 2);
        EXPECT_EQ(values(), (std::vector<double>{50, 100.5}));
        EXPECT_EQ(form->chart()->label(1), "1");
        delete form.data();
    }
    // The funds' second point is an empty one.
    tool = ToolData{};
    fillTables(tool, 1);
    tool.kind = 0;
    open();
    EXPECT_EQ(legends(), (QStringList{"Entry 1", ""}));
    EXPECT_EQ(values(), (std::vector<double>{10.25, 0}));
}

TEST_F(GraphWindowTest, EmptyPointsDrawAsZeroInsteadOfFailing)
{
    fillTables(tool, 3);
    // Periods the tool holds no figure for, and two points with nothing at all.
    tool.years = {{"1", {}}, {"2", {}}, {"3", money(7)}, {}, {}};
    tool.kind = 3;
    open();
    EXPECT_EQ(form->shownGraph(), 3);
    EXPECT_EQ(values(), (std::vector<double>{50, 0, 0, 7, 0}));
}

// One button click and the state expected after it, including which widget holds focus.
struct Step {
    const char *click;
    int shown;
    ChartType type;
    const char *title;
    Buttons buttons;
    const char *focus;
};

struct TransitionCase {
    int kind, mode;
    std::vector<Step> steps;
};

TEST_F(GraphWindowTest, ButtonsSwitchTheDrawing)
{
    const Buttons flat{Hid, Hid, Off, On};
    const Buttons deep{Hid, Hid, On, Off};
    // Savings plans switch between graphs 3 and 5, and comparisons between 6 and 7. Funds use 1
    // for 2D bars, 4 for 3D bars and 2 for the "Distribution" pie. 3D keeps the pie's title when
    // reached from it.
    const TransitionCase cases[] = {
        {1,
         1,
         {{"ThreeDee", 5, ChartType::Bar3D, "Some title", deep, "Sav2D"},
          {"Sav2D", 3, ChartType::Bar2D, "Some title", flat, "ThreeDee"},
          {"ThreeDee", 5, ChartType::Bar3D, "Some title", deep, "Sav2D"}}},
        {4,
         2,
         {{"ThreeDee", 5, ChartType::Bar3D, "Some title", deep, "Sav2D"},
          {"Sav2D", 3, ChartType::Bar2D, "Some title", flat, "ThreeDee"}}},
        {1,
         2,
         {{"ThreeDee", 7, ChartType::Bar3D, "Some title", deep, "Sav2D"},
          {"Sav2D", 6, ChartType::Bar2D, "Some title", flat, "ThreeDee"}}},
        {6,
         0,
         {{"ThreeDee", 7, ChartType::Bar3D, "Some title", deep, "Sav2D"},
          {"Sav2D", 6, ChartType::Bar2D, "Some title", flat, "ThreeDee"}}},
        {0,
         0,
         {{"ThreeDee", 4, ChartType::Bar3D, "Current Value ", {On, On, Hid, Off}, "Oned"},
          {"Pie2d", 2, ChartType::Pie3D, "Distribution", {On, On, Hid, On}, "Pie2d"},
          {"ThreeDee", 4, ChartType::Bar3D, "Distribution", {On, On, Hid, Off}, "Pie2d"},
          {"Oned", 1, ChartType::Bar2D, "Current Value ", {On, On, Hid, On}, "Oned"}}},
    };
    for (const TransitionCase &c : cases) {
        tool = ToolData{};
        fillTables(tool, 3);
        tool.kind = c.kind;
        tool.mode = c.mode;
        open();
        for (const Step &s : c.steps) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << c.kind << " Mode " << c.mode << ", click " << s.click);
            QTest::mouseClick(button(s.click), Qt::LeftButton);
            EXPECT_EQ(form->shownGraph(), s.shown);
            EXPECT_EQ(form->chart()->chartType(), s.type);
            EXPECT_EQ(form->chart()->title(), s.title);
            expectButtons(s.buttons);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // Focus goes to the button that undoes the switch: Sav2D after 3D and ThreeDee after
            // 2D. It stays on Pie2d after the pie.
            EXPECT_EQ(QApplication::focusWidget()->objectName(), s.focus);
        }
        delete form.data();
    }
}

TEST_F(GraphWindowTest, FundValuesArePiesOfWholeUnitsRoundedDown)
{
    fillTables(tool, 4);
    // Gives the fourth fund a value below zero.
    tool.funds[3].value = money(-0.25);
    tool.kind = 0;
    open();
    QTest::mouseClick(button("Pie2d"), Qt::LeftButton);
    EXPECT_EQ(form->chart()->leftTitle(), "Value");
    // Rounded down to whole units: 1234.99 to 1234, 999.9999 to 999, 0.5 to 0, and -0.25 to -1.
    EXPECT_EQ(values(), (std::vector<double>{1234, 999, 0, -1}));
    EXPECT_EQ(legends(), (QStringList{"Entry 1", "Entry 2", "Entry 3", "Entry 4"}));
}

// Whether a picture holds any clearly coloured pixel.
bool hasColour(const QImage &img)
{
    // Samples every second pixel. A saturation above 60 counts as colour, so grey antialiasing
    // does not.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (QColor(img.pixel(x, y)).hsvSaturation() > 60)
                return true;
    return false;
}

TEST_F(GraphWindowTest, PrintingAsksTwiceThenPrintsTheChart)
{
    struct Case {
        std::vector<MsgResult> answers;
        bool printed;
        int colorPrint;
    };
    // A No to "Continue" prints nothing. Yes then No prints in black and white, and Yes then Yes
    // prints in colour with `colorPrint` set to 1.
    const Case cases[] = {
        {{MsgResult::No}, false, 0},
        {{MsgResult::Yes, MsgResult::No}, true, 0},
        {{MsgResult::Yes, MsgResult::Yes}, true, 1},
    };
    printTo = tw::PrintTo::Preview;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "answers " << c.answers.size() << " printed "
                                        << c.printed << " colour " << c.colorPrint);
        tool = ToolData{};
        fillTables(tool, 4);
        tool.kind = 1;
        tool.mode = 2;
        open();
        // Switched to 3D first, so the test can check that printing leaves graph 7 on screen.
        QTest::mouseClick(button("ThreeDee"), Qt::LeftButton);
        // Clears whatever opening the window recorded, so only the print's messages and pictures
        // are counted.
        fake.messages.clear();
        fake.pictures.clear();
        fake.expectMessage("Continue with Printout.", c.answers[0]);
        if (c.answers.size() > 1)
            fake.expectMessage("Print in Color.", c.answers[1]);
        QTest::mouseClick(button("printButton"), Qt::LeftButton);

        ASSERT_EQ(fake.messages.size(), c.answers.size());
        for (const auto &m : fake.messages) {
            EXPECT_EQ(m.title, "Printer");
            EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        }
        ASSERT_EQ(fake.pictures.size(), c.printed ? 1u : 0u);
        EXPECT_EQ(form->colorPrint(), c.colorPrint);
        EXPECT_EQ(form->chart()->printStyle(), c.colorPrint);
        // The redraw keeps the drawing on screen.
        EXPECT_EQ(form->shownGraph(), 7);
        EXPECT_EQ(form->chart()->chartType(), ChartType::Bar3D);
        // No wait cursor is left behind, whichever answer was given.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (c.printed) {
            EXPECT_EQ(hasColour(fake.pictures[0]), c.colorPrint == 1);
            EXPECT_EQ(fake.destinations.back(), tw::PrintTo::Preview) << "where the opener said";
            EXPECT_EQ(form->chart()->lastBars().size(), 4u) << "the chart drew its four bars";
        }
        delete form.data();
    }
}

TEST_F(GraphWindowTest, ExitHidesTheGraphThenHandsBackAndCloses)
{
    // Four ways out, each expected to hide the window, call back once with kind 4 and then delete
    // the window.
    const std::pair<const char *, std::function<void(GraphWindow *)>> ways[] = {
        {"exit button",
         [](GraphWindow *f) {
             QTest::mouseClick(f->findChild<QPushButton *>("exitButton"), Qt::LeftButton);
         }},
        {"Alt+x", [](GraphWindow *f) { QTest::keyClick(f, Qt::Key_X, Qt::AltModifier); }},
        {"Esc",
         [](GraphWindow *f) {
             // Esc is sent to the print button, which holds focus rather than the exit button.
             QTest::keyClick(f->findChild<QPushButton *>("printButton"), Qt::Key_Escape);
         }},
        {"window closed", [](GraphWindow *f) { f->close(); }},
    };
    for (const auto &[how, exit] : ways) {
        SCOPED_TRACE(how);
        tool = ToolData{};
        fillTables(tool, 3);
        tool.kind = 4;
        tool.mode = 1;
        exits.clear();
        open();
        hiddenAtExit = false;
        exit(form);
        // An access key animates the click, which lands a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !exits.empty(); }, 1000));
        EXPECT_EQ(exits, std::vector<int>{4});
        EXPECT_TRUE(hiddenAtExit) << "the graph is gone before the opener comes back";
        EXPECT_EQ(tool.kind, 4);
        // Runs the pending deferred deletes, so a window that scheduled its own deletion is gone
        // and `form` reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "the window deletes itself";
    }
}

} // namespace

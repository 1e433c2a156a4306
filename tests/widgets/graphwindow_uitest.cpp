#include "core/workspace.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"
#include "support/fakedialogs.h"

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

// Every table a tool could leave behind, filled at once so that each
// GraphKind can only draw the right one: year values 100.5, 200.5, ... in
// WorkTable column 4, comparison values 10.25, 20.5, ... in SummaryTable
// column 5 and fund values in column 3.
void fillWorkspace(Workspace &ws, int count)
{
    ws.WorkTable.redim(5, 101);
    ws.Inputs.redim(8);
    ws.Inputs(1) = money(50);
    for (int i = 1; i <= count; ++i) {
        ws.WorkTable(1, i) = Currency::fromInt(i);
        ws.WorkTable(4, i) = money(100 * i + 0.5);
    }
    ws.SummaryTable.redim(6, 31);
    ws.SummaryNames.redim(1, 31);
    const double fundValues[] = {0, 1234.99, 999.9999, 0.5, 12};
    for (int i = 1; i <= count; ++i) {
        ws.SummaryNames(0, i) = "Entry " + std::to_string(i);
        ws.SummaryTable(3, i) = money(fundValues[i % 5]);
        ws.SummaryTable(5, i) = money(10.25 * i);
    }
    ws.ItemCount = static_cast<std::int16_t>(count);
    ws.GraphTitle = "Some title";
    ws.CurrencySymbol = "$";
}

struct ButtonState {
    bool visible, enabled;
    friend bool operator==(const ButtonState &, const ButtonState &) = default;
};
std::ostream &operator<<(std::ostream &os, const ButtonState &b)
{
    return os << (b.visible ? "shown" : "hidden") << "/" << (b.enabled ? "enabled" : "disabled");
}

constexpr ButtonState On{true, true};
constexpr ButtonState Off{true, false};
constexpr ButtonState Hid{false, true};

struct Buttons {
    ButtonState oned, pie2d, sav2d, threeDee;
};

class GraphWindowTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        if (form)
            delete form.data();
    }

    GraphWindow *open()
    {
        form = new GraphWindow(ws, [this](int kind) {
            exits.push_back(kind);
            hiddenAtExit = form && !form->isVisible();
        });
        form->show();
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
        EXPECT_EQ(state("ExitBut"), On) << "ExitBut";
        EXPECT_EQ(state("Ptr"), On) << "Ptr";
    }
    std::vector<double> values() const
    {
        std::vector<double> v;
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
    Workspace ws;
    QPointer<GraphWindow> form;
    std::vector<int> exits;
    bool hiddenAtExit = false;
};

TEST_F(GraphWindowTest, WindowLayout)
{
    fillWorkspace(ws, 3);
    ws.GraphKind = 0;
    open();
    EXPECT_EQ(form->windowTitle(), "Graphs");
    EXPECT_EQ(form->size(), QSize(632, 424));
    const std::pair<const char *, const char *> captions[] = {
        {"ExitBut", "E&xit to Menu"},   {"Ptr", "&To Printer"},
        {"Oned", "&Gain/Loss %"},       {"Pie2d", "&Value of each fund"},
        {"Sav2D", "Show Graph in &2D"}, {"ThreeDee", "Show Graph in &3D"},
    };
    for (auto [name, caption] : captions)
        EXPECT_EQ(button(name)->text(), caption) << name;
    EXPECT_EQ(form->chart()->geometry(), QRect(0, 2, 631, 393));
    auto *strip = form->findChild<QLabel *>("Label1");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->text().isEmpty());
    EXPECT_EQ(form->colorPrint(), 0);
}

struct LoadCase {
    int kind, mode;
    int shown;
    const char *title;
    const char *leftTitle;
    std::vector<double> values;
    QStringList labels, legends;
    ChartType type;
    Buttons buttons;
};

TEST_F(GraphWindowTest, FirstDrawingByGraphKind)
{
    const QStringList years{"1", "2", "3"};
    const QStringList entries{"Entry 1", "Entry 2", "Entry 3"};
    const std::vector<double> endValues{100.5, 200.5, 300.5};
    const std::vector<double> startValues{50, 100.5, 200.5};
    const std::vector<double> comparisons{10.25, 20.5, 30.75};
    const Buttons yearButtons{Hid, Hid, Off, On};
    const Buttons fundButtons{On, On, Hid, On};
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
        // An unknown kind draws nothing and leaves the buttons as laid out.
        {9, 0, 0, "", "", {}, {}, {}, ChartType::Bar2D, fundButtons},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "GraphKind " << c.kind << " Mode " << c.mode);
        ws = Workspace{};
        fillWorkspace(ws, 3);
        ws.GraphKind = static_cast<std::int16_t>(c.kind);
        ws.Mode = static_cast<std::int16_t>(c.mode);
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
        EXPECT_EQ(ws.GraphKind, c.kind);
        delete form.data();
    }
}

TEST_F(GraphWindowTest, StartOfPeriodSeriesShiftsTheValuesByOneRow)
{
    fillWorkspace(ws, 3);
    ws.GraphKind = 4;
    ws.Mode = 1;
    // A tool may keep its own figures in column 5 (the mortgage keeps the
    // total of all payments in row n+1): drawing must not touch them.
    for (int row = 1; row <= 4; ++row)
        ws.WorkTable(5, row) = money(9000 + row);
    open();
    EXPECT_EQ(values(), (std::vector<double>{50, 100.5, 200.5}));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(ws.WorkTable(5, row), money(9000 + row)) << row;
    EXPECT_EQ(ws.WorkTable(4, 1), money(100.5)) << "column 4 is left as the tool wrote it";
}

TEST_F(GraphWindowTest, SingleItemDrawsTwoPoints)
{
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        ws = Workspace{};
        fillWorkspace(ws, 1);
        ws.GraphKind = static_cast<std::int16_t>(kind);
        open();
        EXPECT_EQ(form->chart()->pointCount(), 2);
        EXPECT_EQ(values(), (std::vector<double>{50, 100.5}));
        EXPECT_EQ(form->chart()->label(1), "1");
        delete form.data();
    }
    // The funds' second point is whatever row 2 holds: here an empty row.
    ws = Workspace{};
    fillWorkspace(ws, 1);
    ws.GraphKind = 0;
    open();
    EXPECT_EQ(legends(), (QStringList{"Entry 1", ""}));
    EXPECT_EQ(values(), (std::vector<double>{10.25, 0}));
}

TEST_F(GraphWindowTest, CountBeyondTheTablesDrawsEmptyPointsInsteadOfFailing)
{
    fillWorkspace(ws, 3);
    ws.WorkTable.redim(5, 3); // rows 0..3 only: no room for row n+1
    ws.WorkTable(4, 3) = money(7);
    ws.GraphKind = 3;
    ws.ItemCount = 5;
    open();
    EXPECT_EQ(form->shownGraph(), 3);
    EXPECT_EQ(values(), (std::vector<double>{50, 0, 0, 7, 0}));
}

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
        ws = Workspace{};
        fillWorkspace(ws, 3);
        ws.GraphKind = static_cast<std::int16_t>(c.kind);
        ws.Mode = static_cast<std::int16_t>(c.mode);
        open();
        for (const Step &s : c.steps) {
            SCOPED_TRACE(testing::Message()
                         << "GraphKind " << c.kind << " Mode " << c.mode << ", click " << s.click);
            QTest::mouseClick(button(s.click), Qt::LeftButton);
            EXPECT_EQ(form->shownGraph(), s.shown);
            EXPECT_EQ(form->chart()->chartType(), s.type);
            EXPECT_EQ(form->chart()->title(), s.title);
            expectButtons(s.buttons);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), s.focus);
        }
        delete form.data();
    }
}

TEST_F(GraphWindowTest, FundValuesArePiesOfWholeUnitsRoundedDown)
{
    fillWorkspace(ws, 4);
    ws.SummaryTable(3, 4) = money(-0.25);
    ws.GraphKind = 0;
    open();
    QTest::mouseClick(button("Pie2d"), Qt::LeftButton);
    EXPECT_EQ(form->chart()->leftTitle(), "Value");
    EXPECT_EQ(values(), (std::vector<double>{1234, 999, 0, -1}));
    EXPECT_EQ(legends(), (QStringList{"Entry 1", "Entry 2", "Entry 3", "Entry 4"}));
}

// Whether a picture holds any clearly coloured pixel.
bool hasColour(const QImage &img)
{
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
    const Case cases[] = {
        {{MsgResult::No}, false, 0},
        {{MsgResult::Yes, MsgResult::No}, true, 0},
        {{MsgResult::Yes, MsgResult::Yes}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "answers " << c.answers.size() << " printed "
                                        << c.printed << " colour " << c.colorPrint);
        ws = Workspace{};
        fillWorkspace(ws, 4);
        ws.GraphKind = 1;
        ws.Mode = 2;
        open();
        QTest::mouseClick(button("ThreeDee"), Qt::LeftButton);
        fake.messages.clear();
        fake.pictures.clear();
        fake.expectMessage("Continue with Printout.", c.answers[0]);
        if (c.answers.size() > 1)
            fake.expectMessage("Print in Color.", c.answers[1]);
        QTest::mouseClick(button("Ptr"), Qt::LeftButton);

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
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (c.printed) {
            EXPECT_EQ(hasColour(fake.pictures[0]), c.colorPrint == 1);
            EXPECT_EQ(form->chart()->lastBars().size(), 4u) << "the chart drew its four bars";
        }
        delete form.data();
    }
}

TEST_F(GraphWindowTest, ExitHandsGraphKindBackAndCloses)
{
    const std::pair<const char *, std::function<void(GraphWindow *)>> ways[] = {
        {"exit button",
         [](GraphWindow *f) {
             QTest::mouseClick(f->findChild<QPushButton *>("ExitBut"), Qt::LeftButton);
         }},
        {"Alt+x", [](GraphWindow *f) { QTest::keyClick(f, Qt::Key_X, Qt::AltModifier); }},
        {"Esc",
         [](GraphWindow *f) { QTest::keyClick(f->findChild<QPushButton *>("Ptr"), Qt::Key_Escape); }},
        {"window closed", [](GraphWindow *f) { f->close(); }},
    };
    for (const auto &[how, exit] : ways) {
        SCOPED_TRACE(how);
        ws = Workspace{};
        fillWorkspace(ws, 3);
        ws.GraphKind = 4;
        ws.Mode = 1;
        exits.clear();
        open();
        hiddenAtExit = false;
        exit(form);
        // An access key animates the click, which lands a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !exits.empty(); }, 1000));
        EXPECT_EQ(exits, std::vector<int>{4});
        EXPECT_TRUE(hiddenAtExit) << "the graph is gone before the opener comes back";
        EXPECT_EQ(ws.GraphKind, 4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "the window deletes itself";
    }
}

} // namespace

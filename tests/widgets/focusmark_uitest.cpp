// The keyboard focus shows on every kind of control a table builds, also on
// the coloured ones (a button given its own colour loses the style's focus
// outline) and also when the focus was set by the program or a click rather
// than by Tab.

#include "widgets/controltable.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tw
{
namespace
{

// Pixels that turned much lighter or darker between two images of one size:
// a mark that can be seen, not a shade of the outline.
int markedPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 96 ? 1 : 0;
    return n;
}

class FocusMark : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const Colour C = Colour::Cyan, Y = Colour::Yellow, G = Colour::LightGrey,
                     D = Colour::Default;
        controls = buildControls(
            &window,
            {
                {"Away", Kind::Button, "&Away", 120, 60, 1800, 400, D, D, 9.75},
                {"Button", Kind::Button, "&Open a File from Disk", 120, 600, 2715, 450, C, D, 9.75},
                {"PlainButton", Kind::Button, "&Calculate", 3000, 600, 1500, 405, D, D, 9.75},
                {"Option", Kind::Option, "&Fixed amount", 120, 1200, 2400, 300, G, D},
                {"TextBox", Kind::TextBox, "1,000.00", 120, 1650, 1800, 330, Y, D},
                {"ComboBox", Kind::ComboBox, "12.5", 2100, 1650, 1800, 330, Y, D},
                {"ListBox", Kind::ListBox, "", 120, 2200, 2400, 1200, Y, D, 9.75},
                {"HelpPanel", Kind::HelpPanel, "", 2700, 2200, 3000, 1200, C, D},
            });
        auto *list = controlAs<QListWidget>(controls, "ListBox");
        list->addItems({"Growth Fund", "Bond Fund"});
        list->setCurrentRow(0);
        controlAs<QPlainTextEdit>(controls, "HelpPanel")->setPlainText("Quick help text.");
        setupWindow(&window, "Focus", 60, 345, 6200, 3700, Colour::Blue);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The control and a margin around it, as the screen shows them.
    QImage look(QWidget *w)
    {
        QApplication::processEvents();
        return window.grab(w->geometry().adjusted(-3, -3, 3, 3)).toImage();
    }

    QWidget window;
    Controls controls;
};

TEST_F(FocusMark, EveryKindOfControlLooksFocusedWhenItIsFocused)
{
    const char *const kinds[] = {"Button",   "PlainButton", "Option",   "TextBox",
                                 "ComboBox", "ListBox",     "HelpPanel"};
    struct Way {
        const char *what;
        std::function<void(QWidget *)> focus;
    };
    const Way ways[] = {
        {"set by the program", [](QWidget *w) { w->setFocus(Qt::OtherFocusReason); }},
        {"by a click", [](QWidget *w) { w->setFocus(Qt::MouseFocusReason); }},
        {"by an access key", [](QWidget *w) { w->setFocus(Qt::ShortcutFocusReason); }},
    };
    QWidget *away = controls.value("Away");
    for (const Way &way : ways)
        for (const char *name : kinds) {
            QWidget *w = controls.value(QString::fromLatin1(name));
            away->setFocus(Qt::OtherFocusReason);
            const QImage unfocused = look(w);
            way.focus(w);
            ASSERT_TRUE(w->hasFocus() || w->focusProxy()) << name;
            const QImage focused = look(w);
            // A mark around the control or its caption, not just a text
            // caret: a dotted line along half of the control's outline.
            const int outline = 2 * (w->width() + w->height());
            EXPECT_GE(markedPixels(unfocused, focused), outline / 8)
                << name << " focused " << way.what;
        }
}

} // namespace
} // namespace tw

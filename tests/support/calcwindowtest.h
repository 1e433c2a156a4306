#pragma once
// What every calculator window test does: show the window active over the
// fake dialogs, read its boxes, buttons and grid cells by name, type into
// whatever has the focus, press access keys and wait for their act, and
// close the window at the end (the window itself may have gone by then).

#include "core/numfmt.h"
#include "core/session.h"
#include "support/fakedialogs.h"
#include "widgets/graphwindow.h"
#include "widgets/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace tw::test
{

inline QString ra(const std::string &text, int width)
{
    return QString::fromStdString(rightAlign(text, width));
}

// Types a key script into whatever has the focus: '\r' is Enter, '\x7f'
// the Delete key.
inline void typeKeys(const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (*k == '\r')
            QTest::keyClick(w, Qt::Key_Return);
        else if (*k == '\x7f')
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClick(w, *k);
    }
}

inline void typeKeys(const QString &keys)
{
    typeKeys(keys.toLatin1().constData());
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, mods);
}

// An access key typed wherever the focus is; the button shows itself
// pressed for a moment before it acts, so the act is awaited.
inline void accessKey(QPushButton *button, Qt::Key key)
{
    ASSERT_NE(button, nullptr);
    pressKey(key, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 2000));
    QApplication::processEvents();
}

// The graph window on screen, if any.
inline GraphWindow *visibleGraph()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<GraphWindow *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

template <typename Window> class CalcWindowTest : public ::testing::Test
{
  protected:
    CalcWindowTest() { session.currencySymbol = "$"; }

    // Makes `w` the window under test, shown and active.
    void show(Window *w)
    {
        window = w;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The window's way back to the menu: counted.
    std::function<void()> countBack()
    {
        return [this] { ++backToMenu; };
    }
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    // What a box shows: a combo box's text, a text box's, a label's.
    QString box(const char *name) const
    {
        QWidget *w = window->control(name);
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        ADD_FAILURE() << "no box named " << name;
        return {};
    }
    QPushButton *button(const char *name) const
    {
        return qobject_cast<QPushButton *>(window->control(name));
    }
    QRadioButton *option(const char *name) const
    {
        return qobject_cast<QRadioButton *>(window->control(name));
    }
    QString cell(int r, int c) const { return window->grid()->text(r, c); }
    // The first `rowCells` cells of grid row r.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < rowCells; ++c)
            cells << cell(r, c);
        return cells;
    }
    // Types `values` from box `first` on, Enter after each; the chain must
    // end on `calculate`, and a last Enter presses it.
    void typeChain(const char *first, std::initializer_list<const char *> values,
                   const char *calculate)
    {
        window->control(first)->setFocus();
        for (const char *v : values) {
            typeKeys(v);
            typeKeys("\r");
        }
        ASSERT_EQ(QApplication::focusWidget(), window->control(calculate));
        typeKeys("\r");
    }

    Session session;
    FakeDialogs fake;
    QPointer<Window> window;
    int backToMenu = 0;
    int rowCells = 4;
};

} // namespace tw::test

#pragma once
// Keyboard and screen helpers shared by the window tests of the capital and
// retirement windows.

#include "common/chart.h"
#include "common/form1.h"
#include "common/numfmt.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::test
{

inline QString ra(const std::string &text, int width)
{
    return QString::fromStdString(RightAlign(text, width));
}

// Types a key script into whatever has the focus: '\r' is Enter.
inline void typeKeys(const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (*k == '\r')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, *k);
    }
}

// The graph window on screen, if any.
inline Form1 *visibleGraph()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form1 *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

inline void closeGraph(Form1 *graph)
{
    graph->findChild<QPushButton *>("ExitBut")->click();
    QApplication::processEvents();
}

} // namespace tw::test

#pragma once
// Keyboard and screen helpers shared by the window tests of the capital and
// retirement windows.

#include "support/calcwindowtest.h"
#include "widgets/chart.h"
#include "widgets/graphwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::test
{

// Sprays `count` keys a user may hit, typing or by mistake, into the
// focused control of `window` (a fixed pseudo-random sequence from `seed`).
inline void sprayKeys(QWidget *window, unsigned &seed, int count)
{
    const int keys[] = {'0',
                        '1',
                        '5',
                        '9',
                        '.',
                        '-',
                        'a',
                        '$',
                        ',',
                        '%',
                        ' ',
                        '"',
                        Qt::Key_Backspace,
                        Qt::Key_Delete,
                        Qt::Key_Home,
                        Qt::Key_End,
                        Qt::Key_Left,
                        Qt::Key_Escape,
                        Qt::Key_Return};
    for (int k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        const int key = keys[(seed >> 16) % std::size(keys)];
        QWidget *w = QApplication::focusWidget();
        if (!w || w->window() != window)
            return;
        if (key < 128)
            QTest::keyClick(w, static_cast<char>(key));
        else
            QTest::keyClick(w, static_cast<Qt::Key>(key));
    }
}

// True when a grid text is a figure as the tables write them (or empty).
inline bool looksLikeFigure(const QString &text)
{
    static const QString allowed = QStringLiteral("0123456789,.-$");
    for (QChar ch : text)
        if (!allowed.contains(ch))
            return false;
    return true;
}

inline void closeGraph(GraphWindow *graph)
{
    graph->findChild<QPushButton *>("exitButton")->click();
    QApplication::processEvents();
}

} // namespace tw::test

#pragma once
// For tests of the real message boxes: the program's own QMessageBox, shown
// modally by the Qt seam, is answered as the user would once it is up.

#include "widgets/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tw::test
{

// Acts on the next message box that comes up (within about five seconds).
inline void whenBoxShows(std::function<void(QMessageBox &)> act)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, tries, poll] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            act(*box);
            // A box the answer did not close would hold the test forever.
            QTimer::singleShot(3000, [stays = QPointer<QMessageBox>(box)] {
                if (stays && stays->isVisible()) {
                    ADD_FAILURE() << "the message box stayed up";
                    stays->done(0);
                }
            });
            *poll = nullptr; // breaks the cycle of the shared pointer
            return;
        }
        if (++*tries < 500)
            QTimer::singleShot(10, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}

// The ways a user answers a box without a click.
inline void pressEscape(QMessageBox &box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}
inline void closeBox(QMessageBox &box)
{
    box.close();
}

// The real Qt seam for the life of the object (a test's fake stays out of
// the way meanwhile).
struct RealDialogs {
    Dialogs *previous = setDialogs(nullptr);
    RealDialogs() = default;
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;
    ~RealDialogs() { setDialogs(previous); }
};

} // namespace tw::test

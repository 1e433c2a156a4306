#include "widgets/windowtitle.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace tw
{
namespace
{

// The file's name (never its folder), the changed mark, then what the
// window is; a window without a file shows its caption alone.
TEST(WindowTitle, NamesTheFileAndMarksUnsavedChanges)
{
    struct Case {
        std::string file;
        bool changed;
        const char *title;
    } const cases[] = {
        {"", false, "Net Worth Statement"},
        {"", true, "Net Worth Statement*"},
        {"NetSampl.QVW", false, "NetSampl.QVW - Net Worth Statement"},
        {"NetSampl.QVW", true, "NetSampl.QVW* - Net Worth Statement"},
        {"/home/ann/Documents/family.qvw", false, "family.qvw - Net Worth Statement"},
        {"odd [*] name.qvw", true, "odd [*] name.qvw* - Net Worth Statement"},
    };
    QWidget window;
    window.winId(); // the title as the desktop shows it
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        showFileTitle(&window, QStringLiteral("Net Worth Statement"), c.file, c.changed);
        EXPECT_EQ(window.windowHandle()->title().toStdString(), c.title);
    }
}

} // namespace
} // namespace tw

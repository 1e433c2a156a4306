/*
 * These tests run printPages and printPicture against a PrinterEnvironment whose printer check,
 * PDF folder and clock are all replaced, so each printout is written as a PDF into a temporary
 * folder. The file name is built from the title and the fixed time. The test::FakeDialogs member
 * stands in for messages and the print preview. Each test queues the exact message it expects,
 * then checks the return value, the written file and the recorded messages. Small subclasses of
 * the fake record the override cursor when a dialog opens. A last test checks the font picked for
 * each font choice.
 */
#include "widgets/printer.h"

#include "core/printmodel.h"
#include "support/fakedialogs.h"
#include "support/nonregularfiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tw
{
namespace
{

// Every test's clock returns this time, and every expected file name contains it with hyphens in
// place of colons, so changing it means changing every expected name.
const QDateTime kWhen(QDate(2026, 12, 13), QTime(14, 5, 22));

// No test reaches a real printer: every one forces the PDF fallback into its
// own temporary folder, at a fixed time.
class PdfFallback : public ::testing::Test
{
  protected:
    // Each test starts with a fresh folder and no printer, so the PDF fallback is taken unless the
    // test changes hasPrinter or destination.
    void SetUp() override
    {
        // An assertion in SetUp ends the test before anything can be written when the temporary
        // folder could not be created.
        ASSERT_TRUE(dir.isValid());
        env.hasPrinter = [] { return false; };
        env.pdfFolder = dir.path();
        env.clock = [] { return kWhen; };
    }

    // This is the exact text shown after a fallback save. The path goes through
    // toNativeSeparators, so the forward slashes from filePath become backslashes on Windows.
    QString savedMessage(const QString &file) const
    {
        return QStringLiteral("No printer is installed. The printout was saved as the file:\n") +
               QDir::toNativeSeparators(dir.filePath(file));
    }
    // Pages are counted by matching page objects in the raw file. The function returns -1 when the
    // file cannot be opened, which never equals an expected count, so a wrong file name also fails
    // the check.
    static int pdfPageCount(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 maps each byte to one character, so the binary streams in the PDF cannot break
        // the conversion.
        const QString pdf = QString::fromLatin1(f.readAll());
        // The \b keeps "/Type /Pages", the page tree, out of the count, so a two-page file gives 2
        // and not 3.
        return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    QTemporaryDir dir;
    PrinterEnvironment env;
    test::FakeDialogs fake;
};

TEST_F(PdfFallback, TextPagesBecomeANamedPdf)
{
    // The vector has two entries, and that is where the expected page count of 2 below comes from.
    const std::vector<Page> pages = {
        {0, {"", " My plan", "", "                                       Page 1"}},
        {3, {"", "", " Year        Annual Investment", std::string(79, '_')}},
    };
    // The name is the title, a space, then the clock's time. The message must match it character
    // for character.
    const QString name = QStringLiteral("Savings plan 2026-12-13 14-05-22.pdf");
    fake.expectMessage(savedMessage(name));

    EXPECT_TRUE(printPages(pages, QStringLiteral("Savings plan"), env, nullptr));

    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(pdfPageCount(path), 2);
    // Exactly one message appears, the saved-file notice, and its title is "Printer".
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, QStringLiteral("Printer"));
}

// The user chose PDF files for printouts: a PDF with a printer there or
// not, and a message that says only where it went.
TEST_F(PdfFallback, APdfWhenChosenWithOrWithoutAPrinter)
{
    // With PDF chosen, the message drops the "No printer is installed." opening whether a printer
    // exists or not.
    env.destination = PrintTo::Pdf;
    for (bool printer : {true, false}) {
        SCOPED_TRACE(printer);
        env.hasPrinter = [printer] { return printer; };
        // The second pass runs one second later, so the two files get distinct names rather than a
        // " (2)" suffix.
        env.clock = [printer] { return printer ? kWhen : kWhen.addSecs(1); };
        const QString name = printer ? QStringLiteral("Loan payments 2026-12-13 14-05-22.pdf")
                                     : QStringLiteral("Loan payments 2026-12-13 14-05-23.pdf");
        fake.expectMessage(QStringLiteral("The printout was saved as the file:\n") +
                           QDir::toNativeSeparators(dir.filePath(name)));
        EXPECT_TRUE(
            printPages({{0, {"", " Loan"}}}, QStringLiteral("Loan payments"), env, nullptr));
        // A missing file gives -1 here, so this line also checks the name.
        EXPECT_EQ(pdfPageCount(dir.filePath(name)), 1);
    }
}

// "A preview first": the document opens in the print preview; closing it
// prints nothing and says nothing, printing from it (here into the PDF a
// system without a printer proposes) draws every page and says where the
// file went. The preview waits for the user under the normal pointer.
TEST_F(PdfFallback, APreviewFirstWhenChosen)
{
    // This records the override cursor at the moment the preview opens, then leaves the outcome to
    // the base fake.
    struct PreviewWatch : test::FakeDialogs {
        std::vector<Qt::CursorShape> shapes;
        bool previewPrintout(QWidget *parent, QPrinter &printer,
                             const std::function<void(QPrinter &)> &paint) override
        {
            const QCursor *c = QGuiApplication::overrideCursor();
            shapes.push_back(c ? c->shape() : Qt::ArrowCursor);
            return FakeDialogs::previewPrintout(parent, printer, paint);
        }
    } watch;
    env.destination = PrintTo::Preview;
    const std::vector<Page> pages = {{0, {"", " My plan"}}, {0, {"", " Page two"}}};

    // The caller's wait cursor is active during the call. The recorded arrow shows the preview
    // opened with the wait cursor replaced or removed.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // previewPrints is still false, so the preview is closed. printPages then returns false, shows
    // no message and writes no file.
    EXPECT_FALSE(printPages(pages, QStringLiteral("Savings plan"), env, nullptr));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(watch.previews, 1);
    EXPECT_EQ(watch.shapes, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "closed: nothing written";

    // Printing from the preview without a printer goes into the folder's PDF. The message still
    // omits the no-printer opening because the user chose the preview.
    watch.previewPrints = true;
    const QString name = QStringLiteral("Savings plan 2026-12-13 14-05-22.pdf");
    watch.expectMessage(QStringLiteral("The printout was saved as the file:\n") +
                        QDir::toNativeSeparators(dir.filePath(name)));
    EXPECT_TRUE(printPages(pages, QStringLiteral("Savings plan"), env, nullptr));
    EXPECT_EQ(watch.previews, 2);
    EXPECT_EQ(pdfPageCount(dir.filePath(name)), 2);

    // The graph goes the same way.
    QImage chart(40, 30, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    watch.previewPrints = false;
    // The picture also opens the preview first. Closed, it returns false and raises the count to
    // 3.
    EXPECT_FALSE(printPicture(imageRenderer(chart), QStringLiteral("Graph"), env, nullptr));
    EXPECT_EQ(watch.previews, 3);
}

TEST_F(PdfFallback, NamesNeverClashNorLeaveTheFolder)
{
    const std::vector<Page> pages = {{0, {"", " x"}}};
    // These messages are queued in the same order the four calls below produce them.
    fake.expectMessage(savedMessage(QStringLiteral("Savings plan 2026-12-13 14-05-22.pdf")));
    fake.expectMessage(savedMessage(QStringLiteral("Savings plan 2026-12-13 14-05-22 (2).pdf")));
    fake.expectMessage(savedMessage(QStringLiteral("a b c 2026-12-13 14-05-22.pdf")));
    fake.expectMessage(savedMessage(QStringLiteral("Printout 2026-12-13 14-05-22.pdf")));

    EXPECT_TRUE(printPages(pages, QStringLiteral("Savings plan"), env, nullptr));
    // The same title in the same second gets " (2)" instead of overwriting the first file.
    EXPECT_TRUE(printPages(pages, QStringLiteral("Savings plan"), env, nullptr));
    // The separators and the leading ".." are dropped from the name, so "../a/b\c" becomes "a b
    // c".
    EXPECT_TRUE(printPages(pages, QStringLiteral("../a/b\\c"), env, nullptr));
    // A title with nothing usable left falls back to "Printout". The count of four files below
    // shows that no file landed outside the folder.
    EXPECT_TRUE(printPages(pages, QStringLiteral(".."), env, nullptr));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

// A plain file named "plain" makes the folder "plain/sub" impossible, so saving fails. That gives
// the critical message and a false result.
TEST_F(PdfFallback, AFileThatCannotBeWrittenIsReported)
{
    // A folder inside a plain file cannot exist.
    QFile blocker(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath(QStringLiteral("plain/sub"));
    env.pdfFolder = folder;
    fake.expectMessage(
        QStringLiteral("No printer is installed, and the printout could not be saved as the "
                       "file:\n") +
        QDir::toNativeSeparators(folder + QStringLiteral("/Graph 2026-12-13 14-05-22.pdf")));

    EXPECT_FALSE(printPages({{0, {"", " x"}}}, QStringLiteral("Graph"), env, nullptr));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].icon, MsgIcon::Critical);
}

// The print dialog may be given any name, one that leads to a pipe or a
// device too: the printout is refused there and the node stays.
TEST_F(PdfFallback, APdfReplacesOnlyAnOrdinaryFile)
{
    // This sets the output name the way a user would in the print dialog, then prints from the
    // preview.
    struct ChosenFile : test::FakeDialogs {
        QString chosen;
        bool previewPrintout(QWidget *parent, QPrinter &printer,
                             const std::function<void(QPrinter &)> &paint) override
        {
            printer.setOutputFileName(chosen);
            return FakeDialogs::previewPrintout(parent, printer, paint);
        }
    } dialog;
    dialog.previewPrints = true;
    // Any message is accepted because its text differs per case. The text is checked with contains
    // below.
    dialog.acceptAnyMessage = true;
    env.destination = PrintTo::Preview;
    // In each case, printout.pdf is a link to a node of another kind. Printing must be refused
    // with a message naming that kind, and the node must stay unchanged. The folder must then hold
    // exactly these two entries, so no temporary or replacement file is left behind.
    for (const test::NodeCase &c : test::kNodeCases) {
        SCOPED_TRACE(c.said);
        const QString node = dir.filePath(QStringLiteral("node"));
        ASSERT_TRUE(test::makeNode(c.node, node.toStdString()));
        dialog.chosen = dir.filePath(QStringLiteral("printout.pdf"));
        ASSERT_TRUE(QFile::link(node, dialog.chosen));
        dialog.messages.clear();
        EXPECT_FALSE(printPages({{0, {"", " x"}}}, QStringLiteral("Graph"), env, nullptr));
        ASSERT_EQ(dialog.messages.size(), 1u);
        EXPECT_TRUE(dialog.messages[0].text.contains(QLatin1String(c.said)))
            << dialog.messages[0].text.toStdString();
        EXPECT_TRUE(test::nodeIntact(c.node, dialog.chosen.toStdString()));
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("node"), QStringLiteral("printout.pdf")}));
        // Both names are reused by the next case, so they are removed here. A folder needs
        // removeRecursively.
        QFile::remove(dialog.chosen);
        if (c.node == test::Node::Folder)
            QDir(node).removeRecursively();
        else
            QFile::remove(node);
    }
}

TEST_F(PdfFallback, APictureFillsOnePage)
{
    // Even with a picture this large, printPicture must produce exactly one page.
    QImage chart(400, 300, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    const QString name = QStringLiteral("Graph 2026-12-13 14-05-22.pdf");
    fake.expectMessage(savedMessage(name));

    EXPECT_TRUE(printPicture(imageRenderer(chart), QStringLiteral("Graph"), env, nullptr));
    EXPECT_EQ(pdfPageCount(dir.filePath(name)), 1);
}

// The graph prints under the hourglass; the message that follows waits for
// the user and must not keep it.
TEST_F(PdfFallback, TheMessageShowsTheNormalPointer)
{
    // This records the cursor at the moment the message box opens.
    struct PointerWatch : test::FakeDialogs {
        std::vector<Qt::CursorShape> shapes;
        MsgResult message(QWidget *parent, const QString &text, const QString &title,
                          MsgButtons buttons, MsgIcon icon) override
        {
            const QCursor *c = QGuiApplication::overrideCursor();
            shapes.push_back(c ? c->shape() : Qt::ArrowCursor);
            return FakeDialogs::message(parent, text, title, buttons, icon);
        }
    } watch;
    watch.expectMessage(savedMessage(QStringLiteral("Graph 2026-12-13 14-05-22.pdf")));
    QImage chart(40, 30, QImage::Format_RGB32);
    chart.fill(Qt::blue);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_TRUE(printPicture(imageRenderer(chart), QStringLiteral("Graph"), env, nullptr));
    // Once printPicture returns, the caller's wait cursor must be on top again. That keeps the
    // caller's own restoreOverrideCursor balanced.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor)
        << "the caller's hourglass is back after the message";
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(watch.shapes, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
}

// The standard font and the three Courier New choices (Liberation Mono has the
// same metrics where Courier New is not installed), all of fixed pitch so that
// the columns line up.
TEST(PrinterFont, FollowsTheFontChoice)
{
    struct Case {
        int choice;
        int points;
        bool bold;
    };
    // Choice 0 is plain at 10 points. Choices 1 to 3 are bold at 10, 11 and 12 points.
    const Case cases[] = {{0, 10, false}, {1, 10, true}, {2, 11, true}, {3, 12, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        const QFont font = printerFont(c.choice);
        // QFontInfo reports the font actually matched, so family, pitch and boldness are checked
        // on it. The point size is checked on the requested font.
        const QFontInfo used(font);
        EXPECT_TRUE(used.family() == QLatin1String("Liberation Mono") ||
                    used.family() == QLatin1String("Courier New"))
            << used.family().toStdString();
        EXPECT_TRUE(used.fixedPitch());
        EXPECT_EQ(font.pointSize(), c.points);
        EXPECT_EQ(used.bold(), c.bold);
    }
}

} // namespace
} // namespace tw

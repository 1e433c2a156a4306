#include "widgets/personalizedialog.h"
#include "widgets/printer.h"

#include "core/session.h"
#include "core/settings.h"
#include "support/fakedialogs.h"
#include "support/nonregularfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace tw
{
namespace
{

using test::TempCurrentFolder;

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// Types one character as the keyboard would, whatever its script.
void typeChar(QWidget *w, const QString &ch)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, ch, Qt::NoModifier);
}

class PersonalizeDialogTest : public ::testing::Test
{
  protected:
    PersonalizeDialogTest()
    {
        session.currencySymbol = "$";
        session.printerFontChoice = 2;
        session.ownerName = "Old Name";
    }
    void open()
    {
        dialog = std::make_unique<PersonalizeDialog>(session);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    Settings stored() const { return readSettingsFile(kSettingsFileName).s; }

    TempCurrentFolder folder;
    test::FakeDialogs fake; // any message fails the test: this dialog shows none
    Session session;
    std::unique_ptr<PersonalizeDialog> dialog;
};

TEST_F(PersonalizeDialogTest, LoadShowsTheSettingsInForce)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Personalize");
    EXPECT_EQ(dialog->size(), twipsRect(0, 0, 3750, 5160).size());
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(dialog->fontOption(i)->isChecked(), i == 2) << i;
    // The fixed-pitch options name the font the printouts are drawn in, each
    // with an access key of its own.
    EXPECT_EQ(dialog->fontOption(0)->text(), "&Standard Printer Font");
    EXPECT_EQ(dialog->fontOption(3)->text(), printerFontFamily() + " 1&2 point font");
    EXPECT_EQ(printerFontFamily(), QFontInfo(printerFont(3)).family());
    EXPECT_EQ(dialog->currencyBox()->text(), "$");
    EXPECT_EQ(dialog->nameBox()->text(), "Old Name");
    EXPECT_EQ(dialog->exitButton()->text(), "E&xit to Menu");
    EXPECT_EQ(dialog->currencyBox()->geometry(), twipsRect(3180, 2370, 330, 285));
}

TEST_F(PersonalizeDialogTest, FontChoiceTakesEffectOnClickAndIsStored)
{
    open();
    QTest::mouseClick(dialog->fontOption(3), Qt::LeftButton);
    EXPECT_EQ(session.printerFontChoice, 3);
    QTest::mouseClick(dialog->fontOption(0), Qt::LeftButton);
    EXPECT_EQ(session.printerFontChoice, 0);
    QTest::mouseClick(dialog->fontOption(1), Qt::LeftButton);
    // Without a mouse: the arrow keys move the choice along the group.
    dialog->fontOption(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->fontOption(1), Qt::Key_Down);
    EXPECT_TRUE(dialog->fontOption(2)->isChecked());
    EXPECT_EQ(session.printerFontChoice, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(session.printerFontChoice, 1);
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"$\",1,\"Old Name\",0\r\n"));
}

TEST_F(PersonalizeDialogTest, PrintoutChoiceTakesEffectOnClickAndIsStored)
{
    open();
    EXPECT_TRUE(dialog->printToOption(0)->isChecked());
    EXPECT_EQ(dialog->printToOption(0)->text(), "The default &printer");
    EXPECT_EQ(dialog->printToOption(1)->text(), "A P&DF file");
    EXPECT_EQ(dialog->printToOption(2)->text(), "A pre&view first");
    QTest::mouseClick(dialog->printToOption(1), Qt::LeftButton);
    EXPECT_EQ(session.printTo, PrintTo::Pdf);
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"$\",2,\"Old Name\",1\r\n"));
    EXPECT_EQ(stored().printTo, PrintTo::Pdf);

    open(); // the choice in force shows again; the preview by its access key
    EXPECT_TRUE(dialog->printToOption(1)->isChecked());
    QTest::keyClick(dialog.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(dialog->printToOption(2)->isChecked());
    EXPECT_EQ(session.printTo, PrintTo::Preview);
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"$\",2,\"Old Name\",2\r\n"));

    open(); // and the printer chosen back with the arrow keys
    EXPECT_TRUE(dialog->printToOption(2)->isChecked());
    dialog->printToOption(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->printToOption(2), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(session.printTo, PrintTo::Printer);
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_EQ(stored().printTo, PrintTo::Printer);
}

// What the symbol box shows once left, and what is kept, for keys typed
// into it without clicking it first (the first key replaces the old symbol).
TEST_F(PersonalizeDialogTest, SymbolTypedIsRightAlignedInTheBoxAndStoredTrimmed)
{
    struct Case {
        QStringList keys;
        QString shown;
        std::string kept;
    };
    const Case cases[] = {
        {{"D", "M"}, "DM", "DM"},
        {{QString::fromUtf8("\u20ac")}, QString::fromUtf8(" \u20ac"), "\u20ac"},
        {{"\"", "$"}, " $", "$"},
        {{"a", "b", "c"}, "ab", "ab"}, // two characters at most
        {{"x", "\b"}, "  ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        session.currencySymbol = "Fr";
        open();
        dialog->currencyBox()->setFocus(Qt::TabFocusReason);
        dialog->currencyBox()->deselect();
        dialog->currencyBox()->end(false);
        for (const QString &k : c.keys)
            if (k == "\b")
                QTest::keyClick(dialog->currencyBox(), Qt::Key_Backspace);
            else
                typeChar(dialog->currencyBox(), k);
        EXPECT_TRUE(dialog->inputEdited());
        QTest::keyClick(dialog->currencyBox(), Qt::Key_Tab);
        EXPECT_EQ(dialog->currencyBox()->text(), c.shown);
        EXPECT_FALSE(dialog->inputEdited());
        QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
        EXPECT_EQ(session.currencySymbol, c.kept);
        // An empty symbol lasts for this run; the next start reads "$".
        EXPECT_EQ(stored().currencySymbol, c.kept.empty() ? "$" : c.kept);
    }
}

TEST_F(PersonalizeDialogTest, ClickEmptiesTheSymbolBoxAndEnterMovesToTheName)
{
    open();
    QTest::mouseClick(dialog->currencyBox(), Qt::LeftButton);
    EXPECT_EQ(dialog->currencyBox()->text(), "");
    EXPECT_TRUE(dialog->inputEdited());
    QTest::keyClick(dialog->currencyBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->nameBox());
    EXPECT_EQ(dialog->currencyBox()->text(), "  ");
    QTest::keyClick(dialog->nameBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->exitButton());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->exitButton(), Qt::Key_Return); // Enter presses it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(session.currencySymbol, "");
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"\",2,\"Old Name\",0\r\n"));
}

TEST_F(PersonalizeDialogTest, NameDropsQuotesIsCutAt97AndTakesEffectWhenLeft)
{
    open();
    dialog->nameBox()->setFocus(Qt::TabFocusReason);
    dialog->nameBox()->selectAll();
    QTest::keyClicks(dialog->nameBox(), "Jo \"Saver\"");
    EXPECT_EQ(dialog->nameBox()->text(), "Jo Saver");
    EXPECT_EQ(session.ownerName, "Old Name"); // not before the box is left
    QTest::keyClick(dialog->nameBox(), Qt::Key_Tab);
    EXPECT_EQ(session.ownerName, "Jo Saver");

    dialog->nameBox()->setFocus(Qt::TabFocusReason);
    dialog->nameBox()->selectAll();
    QTest::keyClicks(dialog->nameBox(), QString(100, 'n'));
    EXPECT_EQ(dialog->nameBox()->text(), QString(97, 'n'));
    // A pasted quote or line break is dropped as a typed quote is, and of
    // a pasted name too long for the box what fits is kept.
    dialog->nameBox()->setText("Ann");
    dialog->nameBox()->end(false);
    dialog->nameBox()->insert("\"x\"\r\n");
    EXPECT_EQ(dialog->nameBox()->text(), "Annx");
    dialog->nameBox()->clear();
    dialog->nameBox()->insert(QString(120, 'p'));
    EXPECT_EQ(dialog->nameBox()->text(), QString(97, 'p'));
}

// Copying the symbol or selecting it with the keyboard must not empty it;
// pasting replaces it as typing does.
TEST_F(PersonalizeDialogTest, CommandKeysKeepTheSymbolAndPasteReplacesIt)
{
    struct Case {
        Qt::Key key;
        const char *text; // what the keyboard sends with Ctrl held
        QString shown;    // after leaving the box
        std::string kept;
    };
    const Case cases[] = {
        {Qt::Key_C, "\x03", "Fr", "Fr"},
        {Qt::Key_A, "\x01", "Fr", "Fr"},
        {Qt::Key_V, "\x16", " \u00a3", "\u00a3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        session.currencySymbol = "Fr";
        open();
        dialog->currencyBox()->setFocus(Qt::TabFocusReason);
        dialog->currencyBox()->end(false);
        QApplication::clipboard()->setText(QString::fromUtf8("\u00a3"));
        QTest::sendKeyEvent(QTest::Click, dialog->currencyBox(), c.key, QString::fromLatin1(c.text),
                            Qt::ControlModifier);
        QTest::keyClick(dialog->currencyBox(), Qt::Key_Tab);
        EXPECT_EQ(dialog->currencyBox()->text(), c.shown);
        QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
        EXPECT_EQ(session.currencySymbol, c.kept);
    }
}

// The access key presses the button without moving the focus; the name
// being typed must still be kept.
TEST_F(PersonalizeDialogTest, AccessKeyExitKeepsTheNameBeingTyped)
{
    open();
    dialog->nameBox()->setFocus(Qt::TabFocusReason);
    dialog->nameBox()->selectAll();
    QTest::keyClicks(dialog->nameBox(), "Kim");
    QTest::keyClick(dialog.get(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(session.ownerName, "Kim");
    EXPECT_EQ(stored().ownerName, "Kim");
}

TEST_F(PersonalizeDialogTest, EscapeLeavesTheWayExitDoesAndSaves)
{
    open();
    dialog->currencyBox()->setFocus(Qt::TabFocusReason);
    typeChar(dialog->currencyBox(), QString::fromUtf8("\u00a3"));
    QTest::keyClick(dialog->currencyBox(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(session.currencySymbol, "\u00a3");
    EXPECT_EQ(stored().currencySymbol, "\u00a3");
}

TEST_F(PersonalizeDialogTest, FileThatCannotBeWrittenIsSaidAndLeavesTheSettingsForThisRun)
{
    ASSERT_TRUE(QDir().mkdir("Personal.twl")); // a folder where the file should go
    open();
    QTest::mouseClick(dialog->fontOption(3), Qt::LeftButton);
    QTest::mouseClick(dialog->currencyBox(), Qt::LeftButton);
    QTest::keyClicks(dialog->currencyBox(), "DM");
    fake.expectMessage("Could not save \"Personal.twl\": a folder has that name. Your settings "
                       "apply until the program ends.");
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Personal Settings");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session.currencySymbol, "DM");
    EXPECT_EQ(session.printerFontChoice, 3);
    EXPECT_TRUE(QFileInfo("Personal.twl").isDir());
}

} // namespace
} // namespace tw

namespace tw
{
namespace
{

// Two copies of the program, each with its own session and dialog, on one
// settings file: both changes stay, and each copy then shows both.
TEST_F(PersonalizeDialogTest, TwoCopiesKeepBothChanges)
{
    std::string error;
    ASSERT_TRUE(writeSettingsFile(kSettingsFileName, session.settings(), &error)) << error;
    Session other = session; // the second copy read the same file at start
    open();
    PersonalizeDialog second(other);
    second.show();

    dialog->nameBox()->setText(QStringLiteral("Owner A"));
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"$\",2,\"Owner A\",0\r\n"));

    // The second dialog still shows the start values; it changes the symbol.
    EXPECT_EQ(second.nameBox()->text(), "Old Name");
    second.currencyBox()->setText(QStringLiteral("Fr"));
    QTest::mouseClick(second.exitButton(), Qt::LeftButton);
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"Fr\",2,\"Owner A\",0\r\n"));
    EXPECT_EQ(other.ownerName, "Owner A");
    EXPECT_EQ(other.currencySymbol, "Fr");
}

// The dialog opens on what the file holds now: a copy that read the file at
// start shows what another wrote since, and keeps it unless it is changed.
TEST_F(PersonalizeDialogTest, OpensWithWhatAnotherCopyWroteSince)
{
    std::string error;
    ASSERT_TRUE(writeSettingsFile(kSettingsFileName, {"Fr", 1, "Owner B", PrintTo::Pdf}, &error))
        << error;
    open();
    EXPECT_EQ(dialog->currencyBox()->text(), "Fr");
    EXPECT_EQ(dialog->nameBox()->text(), "Owner B");
    EXPECT_TRUE(dialog->fontOption(1)->isChecked());
    EXPECT_TRUE(dialog->printToOption(1)->isChecked());
    dialog->nameBox()->setText(QStringLiteral("Owner A"));
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
    EXPECT_EQ(fileBytes("Personal.twl"), QByteArray("\"Fr\",1,\"Owner A\",1\r\n"));
    EXPECT_EQ(session.currencySymbol, "Fr");
}

// A settings file linked to a pipe, a device or a socket is never replaced.
TEST_F(PersonalizeDialogTest, ASettingsFileThatIsNoFileStaysAsItIs)
{
    for (const test::NodeCase &c : test::kNodeCases) {
        SCOPED_TRACE(c.said);
        ASSERT_TRUE(test::makeNode(c.node, "node"));
        ASSERT_TRUE(QFile::link(QStringLiteral("node"), QStringLiteral("Personal.twl")));
        fake.acceptAnyMessage = true;
        fake.messages.clear();
        open();
        QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_TRUE(fake.messages.back().text.contains(QLatin1String(c.said)))
            << fake.messages.back().text.toStdString();
        EXPECT_TRUE(test::nodeIntact(c.node, "Personal.twl"));
        dialog.reset();
        QFile::remove(QStringLiteral("Personal.twl"));
        if (c.node == test::Node::Folder)
            QDir().rmdir(QStringLiteral("node"));
        else
            QFile::remove(QStringLiteral("node"));
    }
}

} // namespace
} // namespace tw

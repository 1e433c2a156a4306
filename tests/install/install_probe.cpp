// A stand-in for the installed program in the install test: copied into the
// installed program folder, it runs the program's own start-up from there
// (so the program folder is that folder) and drives the menu offscreen.
//
//   install_probe menu                  start-up only: the menu must be up
//   install_probe save SYMBOL FONT NAME  Personalize: type the settings, leave
//   install_probe check SYMBOL FONT NAME start-up must read those settings
//   install_probe dialog FOLDER          the file dialog must start in FOLDER
//
// Prints what failed and returns 1; any message box is a failure (none is
// expected on these paths), as is a dialog that never closes.

#include "app/startup.h"
#include "core/session.h"
#include "core/settings.h"
#include "widgets/dialogs.h"
#include "widgets/folderdialog.h"
#include "widgets/personalizedialog.h"
#include "widgets/userfiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

namespace
{

int g_failures = 0;

void fail(const QString &what)
{
    std::fprintf(stderr, "install_probe: %s\n", qPrintable(what));
    ++g_failures;
}

// Types into a box as the keyboard would, one character at a time.
void typeInto(QLineEdit *box, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Fills the Personalize dialog once it is up, then presses its exit button.
void fillPersonalize(const QString &symbol, int font, const QString &name)
{
    auto *dialog = qobject_cast<tw::PersonalizeDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            fail(QStringLiteral("message box: ") + box->text());
            box->done(0);
        }
        QTimer::singleShot(20, [=] { fillPersonalize(symbol, font, name); });
        return;
    }
    QTest::mouseClick(dialog->fontOption(font), Qt::LeftButton);
    typeInto(dialog->currencyBox(), symbol); // the first key replaces the old symbol
    dialog->nameBox()->clear();
    typeInto(dialog->nameBox(), name);
    // A message box after the exit (the file could not be written) fails.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            fail(QStringLiteral("message box: ") + box->text());
            box->done(0);
        }
    });
    QTest::mouseClick(dialog->exitButton(), Qt::LeftButton);
}

// The real dialogs, except that the file dialog notes where it starts and
// answers with a bare name at once.
class StartFolderDialogs : public tw::QtDialogs
{
  public:
    std::optional<QString> chooseFile(QWidget *, bool, const QString &, const QString &) override
    {
        startFolder = QDir::currentPath();
        return QStringLiteral("Mine.qvs");
    }
    QString startFolder;
};

// Saving a new investment database: where the dialog starts, where the
// chosen name lands, and the program's folder current again afterwards.
void checkFileDialog(const QString &expected)
{
    const QString programFolder = QDir::currentPath();
    StartFolderDialogs probe;
    tw::setDialogs(&probe);
    const std::optional<tw::ChosenFile> chosen =
        tw::chooseFile(tw::FileTask::SaveFunds, "", nullptr);
    tw::setDialogs(nullptr);
    const QString chosenPath = chosen ? QString::fromStdString(chosen->path) : QString();
    if (QDir(probe.startFolder) != QDir(expected))
        fail(QStringLiteral("the file dialog started in %1, not %2")
                 .arg(probe.startFolder, expected));
    const QString wanted = QDir(expected).filePath(QStringLiteral("Mine.qvs"));
    if (QDir::cleanPath(chosenPath) != QDir::cleanPath(wanted))
        fail(QStringLiteral("the chosen file is %1, not %2").arg(chosenPath, wanted));
    if (QDir::currentPath() != programFolder)
        fail(QStringLiteral("the program's folder is no longer the current folder"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);
    const bool settingsMode = mode == QLatin1String("save") || mode == QLatin1String("check");
    if (!(mode == QLatin1String("menu") || (settingsMode && args.size() == 4) ||
          (mode == QLatin1String("dialog") && args.size() == 2))) {
        std::fputs("usage: install_probe menu | save|check SYMBOL FONT NAME | dialog FOLDER\n",
                   stderr);
        return 2;
    }
    // Nothing here may wait for a person.
    QTimer::singleShot(20000, [] {
        fail(QStringLiteral("timed out"));
        std::exit(1);
    });

    tw::Session session;
    tw::StartedWindows w = tw::startUp(session);
    if (!QTest::qWaitForWindowExposed(w.menu.get()) || !w.menu->isVisible())
        fail(QStringLiteral("the main menu is not shown"));
    // It goes up behind the menu once the menu has painted.
    if (!QTest::qWaitFor([&w] { return w.backdrop->isVisible(); }, 5000))
        fail(QStringLiteral("the backdrop is not shown"));
    if (QDir::current() != QDir(QCoreApplication::applicationDirPath()))
        fail(QStringLiteral("the current folder is %1, not the program's folder")
                 .arg(QDir::currentPath()));

    const QString symbol = args.value(1);
    const int font = args.value(2).toInt();
    const QString name = args.value(3);
    if (mode == QLatin1String("save")) {
        QTimer::singleShot(0, [&] { fillPersonalize(symbol, font, name); });
        QTest::mouseClick(w.menu->button(QStringLiteral("InitCurrFont")), Qt::LeftButton);
        if (!w.menu->isVisible())
            fail(QStringLiteral("the menu did not come back after Personalize"));
    }
    if (mode == QLatin1String("dialog"))
        checkFileDialog(args.value(1));
    if (settingsMode) {
        // What the menu shows and what the printouts use, read at start or
        // set by the dialog.
        if (QString::fromStdString(session.currencySymbol) != symbol)
            fail(QStringLiteral("currency symbol \"%1\"")
                     .arg(QString::fromStdString(session.currencySymbol)));
        if (session.printerFontChoice != font)
            fail(QStringLiteral("font choice %1").arg(session.printerFontChoice));
        auto *myName = qobject_cast<QLabel *>(w.menu->control(QStringLiteral("MyName")));
        if (!myName || !myName->isVisible() || myName->text() != name)
            fail(QStringLiteral("the menu does not show the owner's name"));
        if (mode == QLatin1String("check") &&
            !tw::readSettingsFile(QFile::encodeName(tw::settingsFilePath()).toStdString()).complete)
            fail(QStringLiteral("the settings file was not read whole"));
    }
    return g_failures == 0 ? 0 : 1;
}

#pragma once
// A scripted stand-in for the dialog seam: records every message, beep, file
// choice, help start and printout, and answers from a script. A message the
// test did not script fails the test. It is the seam while it lives: its
// destructor puts back the seam it replaced, so a failed ASSERT leaves no
// script behind for the next test.

#include "core/printmodel.h"
#include "widgets/dialogs.h"
#include "widgets/headingprompt.h"
#include "widgets/numberprompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::test
{

struct RecordedMessage {
    QString text, title;
    MsgButtons buttons;
    MsgIcon icon;
};

class FakeDialogs : public Dialogs
{
  public:
    FakeDialogs() : previous_(setDialogs(this)) {}
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;
    ~FakeDialogs() override
    {
        setDialogs(previous_);
        EXPECT_TRUE(expected.empty()) << "scripted messages never shown: " << expected.size();
    }

    // Script the next message: its text and the answer to give.
    void expectMessage(const QString &text, MsgResult answer = MsgResult::Ok)
    {
        expected.push_back({text, answer});
    }

    MsgResult message(QWidget *, const QString &text, const QString &title, MsgButtons buttons,
                      MsgIcon icon) override
    {
        messages.push_back({text, title, buttons, icon});
        // Unscripted: the answer that changes nothing.
        const MsgResult safe = buttons == MsgButtons::YesNo            ? MsgResult::No
                               : buttons == MsgButtons::YesNoKeepsWork ? MsgResult::Yes
                               : buttons == MsgButtons::Ok             ? MsgResult::Ok
                                                                       : MsgResult::Cancel;
        if (expected.empty()) {
            if (acceptAnyMessage)
                return safe;
            ADD_FAILURE() << "unexpected message: \"" << text.toStdString() << "\" titled \""
                          << title.toStdString() << "\"";
            return safe;
        }
        auto next = expected.front();
        expected.pop_front();
        EXPECT_EQ(next.text.toStdString(), text.toStdString());
        return next.answer;
    }
    void beep() override { ++beeps; }

    // The program's own modal dialogs: the script of the dialog's class acts
    // on the loaded dialog as the user would (a dialog it leaves open was
    // cancelled). A class without a script shows the real dialog modally, for
    // tests that work it themselves.
    template <class D> void scriptModal(std::function<void(D &)> script)
    {
        modalScripts[D::staticMetaObject.className()] = [script](QDialog &dialog) {
            script(static_cast<D &>(dialog));
        };
    }
    // The header prompt: `answer` sees the loaded prompt (its captions set)
    // and gives the text typed into its box before "Continue Printout" (or
    // the caller's accept button) is pressed; nullopt presses "Cancel".
    void scriptHeading(std::function<std::optional<QString>(HeadingPrompt &)> answer)
    {
        scriptModal<HeadingPrompt>([answer](HeadingPrompt &prompt) {
            if (std::optional<QString> text = answer(prompt)) {
                prompt.answerBox()->setText(QString(*text).remove(QLatin1Char('"')));
                prompt.continueButton()->click();
            } else {
                prompt.cancelButton()->click();
            }
        });
    }
    // The value prompt: the text `answer` gives is typed into its box key by
    // key (through the box's key filter) before "OK" is pressed; nullopt
    // presses "Cancel".
    void scriptNumber(std::function<std::optional<QString>(NumberPrompt &)> answer)
    {
        scriptModal<NumberPrompt>([answer](NumberPrompt &prompt) {
            if (std::optional<QString> text = answer(prompt)) {
                for (QChar c : *text) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(prompt.valueBox(), &press);
                }
                prompt.okButton()->click();
            } else {
                prompt.cancelButton()->click();
            }
        });
    }
    int runModal(QDialog &dialog) override
    {
        const auto script = modalScripts.find(dialog.metaObject()->className());
        if (script == modalScripts.end())
            return dialog.exec();
        script->second(dialog);
        return dialog.result();
    }
    std::optional<QString> chooseFile(QWidget *, bool save, const QString &proposedName,
                                      const QString &filter) override
    {
        fileRequests.push_back({save, proposedName, filter, QDir::currentPath()});
        if (onChooseFile)
            onChooseFile();
        return fileAnswer;
    }
    // A save dialog with file types: recorded as chooseFile records it (the
    // preferred type as its filter) and answered with fileTypeAnswer, not
    // the preferred type, so that no test depends on the system's locale.
    std::optional<SavedAs> chooseSaveFile(QWidget *parent, const QString &proposedName,
                                          const QStringList &types, int preferred) override
    {
        offeredTypes = types;
        preferredType = preferred;
        const std::optional<QString> path =
            chooseFile(parent, true, proposedName, types.value(preferred));
        if (!path)
            return std::nullopt;
        return SavedAs{*path, fileTypeAnswer};
    }
    bool startHelpViewer(const QString &helpFile, QString *) override
    {
        helpStarted.push_back(helpFile);
        return true;
    }
    bool printPages(QWidget *, const std::vector<Page> &pages, const QString &name,
                    PrintTo where) override
    {
        printouts.push_back(pages);
        reportNames.push_back(name);
        destinations.push_back(where);
        return printSucceeds;
    }
    bool printPicture(QWidget *, const PageRenderer &render, const QString &name,
                      PrintTo where) override
    {
        QImage img(850, 1100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        render(p, QRectF(0, 0, 850, 1100));
        pictures.push_back(img);
        reportNames.push_back(name);
        destinations.push_back(where);
        return true;
    }

    // The print preview: counted, and the document drawn on the printer it
    // was given when previewPrints is set, as if the user printed from it.
    bool previewPrintout(QWidget *, QPrinter &printer,
                         const std::function<void(QPrinter &)> &paint) override
    {
        ++previews;
        if (previewPrints)
            paint(printer);
        return previewPrints;
    }

    struct Scripted {
        QString text;
        MsgResult answer;
    };
    struct FileRequest {
        bool save;
        QString proposedName, filter;
        QString folder; // where the dialog starts (the current folder while it is up)
    };
    QStringList offeredTypes; // of the last save dialog with file types
    int preferredType = -1;
    int fileTypeAnswer = 0;
    // Robustness tests: any message is answered (No or OK) and recorded.
    bool acceptAnyMessage = false;
    // What printPages reports: false as when the printer failed.
    bool printSucceeds = true;
    // What the print preview does: print (true) or close (false).
    bool previewPrints = false;
    int previews = 0;
    std::deque<Scripted> expected;
    std::vector<RecordedMessage> messages;
    int beeps = 0;
    std::optional<QString> fileAnswer;
    // Runs at each file request before its answer is given (a test may change the answer).
    std::function<void()> onChooseFile;
    std::vector<FileRequest> fileRequests;
    std::vector<QString> helpStarted;
    std::vector<std::vector<Page>> printouts;
    std::vector<QImage> pictures;
    std::vector<QString> reportNames;
    // Where each printout and picture was sent, in the order printed.
    std::vector<PrintTo> destinations;
    std::map<std::string, std::function<void(QDialog &)>> modalScripts;

  private:
    Dialogs *previous_; // the seam this one stands in for while it lives
};

} // namespace tw::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

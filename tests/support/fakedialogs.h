#pragma once
// A scripted stand-in for the dialog seam: records every message, beep, file
// choice, help start and printout, and answers from a script. A message the
// test did not script fails the test.

#include "core/printmodel.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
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
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override
    {
        setDialogs(nullptr);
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
        const MsgResult safe = buttons == MsgButtons::YesNo ? MsgResult::No
                               : buttons == MsgButtons::Ok  ? MsgResult::Ok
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
    std::optional<QString> chooseFile(QWidget *, bool save, const QString &proposedName,
                                      const QString &filter) override
    {
        fileRequests.push_back({save, proposedName, filter, QDir::currentPath()});
        return fileAnswer;
    }
    bool startHelpViewer(const QString &helpFile, QString *) override
    {
        helpStarted.push_back(helpFile);
        return true;
    }
    bool printPages(QWidget *, const std::vector<Page> &pages, const QString &name) override
    {
        printouts.push_back(pages);
        reportNames.push_back(name);
        return printSucceeds;
    }
    bool printPicture(QWidget *, const PageRenderer &render, const QString &name) override
    {
        QImage img(850, 1100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        render(p, QRectF(0, 0, 850, 1100));
        pictures.push_back(img);
        reportNames.push_back(name);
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
    std::vector<FileRequest> fileRequests;
    std::vector<QString> helpStarted;
    std::vector<std::vector<Page>> printouts;
    std::vector<QImage> pictures;
    std::vector<QString> reportNames;
};

} // namespace tw::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

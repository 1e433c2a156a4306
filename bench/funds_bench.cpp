// The investment manager: opening a 30-fund, 1000-record file in the real
// fund menu (offscreen, the file dialog answered at once) beside the
// item-line reader alone reading the same bytes, and sorting 1000 records by
// date. At the end the ratio window / reader is printed.

#include "core/itemline.h"
#include "core/safewrite.h"
#include "core/session.h"
#include "funds/fundmenu.h"
#include "funds/fundsort.h"
#include "funds/qvsfile.h"
#include "widgets/dialogs.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace
{

// 30 funds, 1000 records of every code over ten years, in no date order.
tw::FundBook largeBook()
{
    tw::FundBook book;
    for (int i = 1; i <= tw::kMaxFunds; ++i)
        book.funds.push_back("Fund number " + std::to_string(i));
    // A fixed seed makes every run build the same book, so the file bytes and the sort's starting
    // order repeat between runs.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int r = 0; r < tw::kMaxRecords; ++r) {
        // Cycles through the first six transaction codes in turn.
        const char code = tw::kTransactionCodes[static_cast<std::size_t>(r % 6)];
        tw::EntryAmounts a;
        // C and F records get no price or number; only B, S and F get a commission, and only C a
        // cash dividend.
        if (code != 'C' && code != 'F') {
            a.price = tw::Currency::fromRaw(pick(10000, 999999));
            a.number = tw::Currency::fromRaw(pick(1, 50000000));
        }
        if (code == 'B' || code == 'S' || code == 'F')
            a.commission = tw::Currency::fromRaw(pick(1, 500000));
        if (code == 'C')
            a.cashDividend = tw::Currency::fromRaw(pick(1, 5000000));
        // Days stop at 28 so every date exists in every month; the random dates leave the records
        // in no order.
        book.records.push_back(tw::storedRecord(pick(1, tw::kMaxFunds), code,
                                                {pick(1990, 1999), pick(1, 12), pick(1, 28)}, a));
    }
    return book;
}

const std::string &largeFile()
{
    // Built once on first use, outside any timed loop, and shared so the reader and the menu read
    // identical bytes.
    static const std::string bytes = tw::qvsBytes(largeBook());
    return bytes;
}

// Answers every file dialog with one path and every message with OK.
class OpenAtOnce : public tw::Dialogs
{
  public:
    // Installs itself as the global dialogs on construction and clears them on destruction, so it
    // must outlive every window that may ask.
    explicit OpenAtOnce(QString path) : path_(std::move(path)) { tw::setDialogs(this); }
    ~OpenAtOnce() override { tw::setDialogs(nullptr); }
    tw::MsgResult message(QWidget *, const QString &, const QString &, tw::MsgButtons,
                          tw::MsgIcon) override
    {
        ++messages;
        return tw::MsgResult::Ok;
    }
    void beep() override {}
    int runModal(QDialog &dialog) override { return dialog.exec(); }
    std::optional<QString> chooseFile(QWidget *, bool, const QString &, const QString &) override
    {
        // Every open or save request gets the same path, so Loadfile reaches the temporary file
        // without asking anyone.
        return path_;
    }
    bool startHelpViewer(const QString &, QString *) override { return false; }
    bool printPages(QWidget *, const std::vector<tw::Page> &, const QString &, tw::PrintTo) override
    {
        return false;
    }
    bool printPicture(QWidget *, const tw::PageRenderer &, const QString &, tw::PrintTo) override
    {
        return false;
    }
    bool previewPrintout(QWidget *, QPrinter &, const std::function<void(QPrinter &)> &) override
    {
        return false;
    }
    int messages = 0;

  private:
    QString path_;
};

void ItemReaderAlone(benchmark::State &state)
{
    const std::string &bytes = largeFile();
    // Reused for every line and every round rather than allocated afresh.
    std::vector<tw::Item> items;
    for (auto _ : state) {
        tw::ItemReader reader(bytes);
        std::size_t n = 0;
        while (reader.nextLine(items) == tw::ReadStatus::Ok)
            n += items.size();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ItemReaderAlone)->Unit(benchmark::kMicrosecond);

void QvsReaderAlone(benchmark::State &state)
{
    const std::string &bytes = largeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::parseQvs(bytes));
}
BENCHMARK(QvsReaderAlone)->Unit(benchmark::kMicrosecond);

void FundMenuOpenFile(benchmark::State &state)
{
    // QTemporaryDir removes the directory and the written file when it goes out of scope at the
    // end.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LARGE.QVS"));
    std::string error;
    if (!tw::writeFileAtomically(path.toStdString(), largeFile(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared before the menu, so it is destroyed after it and the dialogs stay installed while
    // the menu lives.
    OpenAtOnce answers(path);
    tw::Session session;
    auto menu = std::make_unique<tw::FundMenu>(session, [] {});
    // Qt deletes a widget on close when this attribute is set; turned off, deleting stays with the
    // unique_ptr.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->show();
    for (auto _ : state) {
        menu->button("Loadfile")->click();
        // Each open is checked; a short read stops the benchmark instead of timing a failed open.
        if (menu->fundFile().book.recordCount() != tw::kMaxRecords) {
            state.SkipWithError("the file did not open");
            break;
        }
    }
    menu->fundFile().changed = false;
    menu->close();
}
BENCHMARK(FundMenuOpenFile)->Unit(benchmark::kMicrosecond);

void SortThousandRecordsByDate(benchmark::State &state)
{
    const tw::FundBook book = largeBook();
    tw::FundFile file;
    for (auto _ : state) {
        // Reinstalling the unsorted book each round, untimed, makes every sort start from the same
        // random order.
        state.PauseTiming();
        tw::installBook(file.book, book);
        state.ResumeTiming();
        tw::sortRecordsByDate(file);
    }
}
BENCHMARK(SortThousandRecordsByDate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return twbench::runWindowBenchmarks(argc, argv, [](const twbench::TimeKeeper &t) {
        // Goal 3.0: opening in the menu may cost up to three times the bare item-line read of the
        // same bytes.
        twbench::printRatio(t, "FundMenuOpenFile", "ItemReaderAlone",
                            "Open in the fund menu / item-line reader alone", 3.0);
    });
}

// Start-up cost: the real start-up path (workspace, settings file, backdrop,
// main menu shown and painted once) against a bare window shown and painted
// once, in the same run. The goal is a ratio of at most 1.3.
//
// Two measures: whole processes started cold (what the user waits for: the
// toolkit's own start is paid by both), and the windows alone, repeated in
// one warm process (the part our code adds).

#include "app/startup.h"
#include "app/workspace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace
{

QString g_programFolder;

void BM_StartUpToPaintedMenu(benchmark::State &state)
{
    for (auto _ : state) {
        auto ws = std::make_unique<tw::Workspace>();
        tw::StartedWindows w = tw::startUp(*ws, g_programFolder);
        benchmark::DoNotOptimize(w.menu->grab());
        state.PauseTiming();
        w = {};
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToPaintedMenu)->Unit(benchmark::kMicrosecond);

void BM_BareWindowPainted(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = std::make_unique<QWidget>();
        w->resize(632, 424);
        w->show();
        benchmark::DoNotOptimize(w->grab());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowPainted)->Unit(benchmark::kMicrosecond);

// One cold start in a child process: "menu" runs the real start-up from
// `folder`, "bare" shows an empty window; both paint once and end.
int coldChild(const QString &what, const QString &folder, int argc, char **argv)
{
    QApplication app(argc, argv);
    if (what == QLatin1String("menu")) {
        tw::Workspace ws;
        tw::StartedWindows w = tw::startUp(ws, folder);
        w.menu->grab();
    } else {
        QWidget w;
        w.resize(632, 424);
        w.show();
        w.grab();
    }
    return 0;
}

// Median wall time in ms of `runs` cold starts of one kind.
double coldStart(const QString &what, const QString &folder, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--cold-child"), what, folder});
        if (!child.waitForFinished(30000) || child.exitCode() != 0)
            return -1;
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--cold-child")
        return coldChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // A program folder with a settings file, as after the first run.
    QTemporaryDir folder;
    g_programFolder = folder.path();
    QFile settings(folder.filePath("Personal.twl"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("\"$\",2,\"A. N. Owner\"\r\n");
    settings.close();
    const QString previous = QDir::currentPath();

    // Alternating kinds would not help: each child is a fresh process.
    const double coldMenu = coldStart(QStringLiteral("menu"), g_programFolder, 11);
    const double coldBare = coldStart(QStringLiteral("bare"), g_programFolder, 11);

    twbench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QDir::setCurrent(previous);

    const double menu = reporter.of("BM_StartUpToPaintedMenu") * 1e6;
    const double bare = reporter.of("BM_BareWindowPainted") * 1e6;
    if (coldMenu > 0 && coldBare > 0)
        std::printf("cold process, median of 11: start-up %.1f ms, bare window %.1f ms, "
                    "ratio %.2f (goal at most 1.3)\n",
                    coldMenu, coldBare, coldMenu / coldBare);
    else
        std::printf("cold process start could not be measured\n");
    if (menu > 0 && bare > 0)
        std::printf("warm, windows only: start-up %.1f us, bare window %.1f us, ratio %.2f\n", menu,
                    bare, menu / bare);
    return 0;
}

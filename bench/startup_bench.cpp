// Start-up cost: the real start-up path (workspace, settings file, backdrop,
// main menu shown and painted once) against a bare window shown and painted
// once, in the same run. The goal is a ratio of at most 1.3.
//
// Three measures: whole processes started cold until their window is on
// screen (what the user waits for: the toolkit's own start is paid by both),
// first under a private X server (Xvfb) with a window manager (openbox) and
// the same server without one, when both programs are installed, else
// offscreen; and the windows alone, repeated in one warm process offscreen
// (the part our code adds).

#include "app/startup.h"
#include "core/session.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{

QString g_programFolder;

void BM_StartUpToPaintedMenu(benchmark::State &state)
{
    for (auto _ : state) {
        auto session = std::make_unique<tw::Session>();
        tw::StartedWindows w = tw::startUp(*session, g_programFolder);
        benchmark::DoNotOptimize(w.menu->grab());
        state.PauseTiming();
        w = {};
        session.reset();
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
// `folder`, "bare" shows an empty window, "text" a window with one line of
// text (which pays the toolkit's font set-up, as any window with text does). The child prints the
// nanoseconds from `t0` (the parent's steady clock just before it started the child) until its
// window is exposed on the display and painted, then ends.
int coldChild(const QString &what, const QString &folder, qint64 t0, int argc, char **argv)
{
    QApplication app(argc, argv);
    tw::Session session;
    tw::StartedWindows started;
    QWidget bare;
    QWidget *shown = &bare;
    if (what == QLatin1String("menu")) {
        started = tw::startUp(session, folder);
        shown = started.menu.get();
    } else {
        bare.resize(632, 424);
        if (what == QLatin1String("text")) {
            auto *line = new QLabel(QStringLiteral("Thriftwell"), &bare);
            line->setFont(tw::sansBold(9.75));
        }
        bare.show();
    }
    struct PaintSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } seen;
    shown->installEventFilter(&seen);
    QTimer::singleShot(10000, [] { std::exit(1); }); // never shown: no measure
    while (!(seen.painted && shown->windowHandle() && shown->windowHandle()->isExposed()))
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    std::printf("%lld\n", static_cast<long long>(now - t0));
    std::fflush(stdout);
    return 0;
}

// Medians in ms of `runs` cold starts of each kind, the kinds taken in turn
// so that a slow moment of the machine falls on both.
struct Cold {
    double menu = -1, bare = -1, text = -1;
};
Cold coldStarts(const QString &folder, const QProcessEnvironment &env, int runs)
{
    std::vector<double> ms[3];
    const QString kinds[3] = {QStringLiteral("menu"), QStringLiteral("bare"),
                              QStringLiteral("text")};
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 3; ++k) {
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const qint64 t0 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--cold-child"), kinds[k], folder, QString::number(t0)});
            if (!child.waitForFinished(30000) || child.exitCode() != 0)
                return {};
            bool ok = false;
            const double ns = child.readAllStandardOutput().trimmed().toDouble(&ok);
            if (!ok)
                return {};
            ms[k].push_back(ns / 1e6);
        }
    for (auto &v : ms)
        std::sort(v.begin(), v.end());
    return {ms[0][ms[0].size() / 2], ms[1][ms[1].size() / 2], ms[2][ms[2].size() / 2]};
}

// A private X server (and, on request, a window manager on it) for the
// cold starts; stopped when it goes out of scope.
class XSession
{
  public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return false;
        // -displayfd 1: the server picks a free display and writes its number.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(5000))
            return false;
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(5000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return false;
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }
    bool startWindowManager()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        wm_.setProcessEnvironment(env);
        wm_.setProcessChannelMode(QProcess::MergedChannels);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm_.waitForStarted(5000))
            return false;
        QThread::msleep(1000); // until it manages the screen
        return wm_.state() == QProcess::Running;
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }
    ~XSession()
    {
        for (QProcess *p : {&wm_, &server_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(1000);
            }
    }

  private:
    QProcess server_, wm_;
    QString display_;
};

void printCold(const char *where, const Cold &c)
{
    if (c.menu > 0 && c.bare > 0 && c.text > 0)
        std::printf("cold process, %s, median of 21: main menu on screen %.1f ms, bare window "
                    "%.1f ms (ratio %.2f, goal at most 1.3), window with a line of text %.1f ms "
                    "(ratio %.2f)\n",
                    where, c.menu, c.bare, c.menu / c.bare, c.text, c.menu / c.text);
    else
        std::printf("cold process, %s: could not be measured\n", where);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::string(argv[1]) == "--cold-child")
        return coldChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         std::atoll(argv[4]), 1, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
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

    // Each child is a fresh process; the kinds alternate.
    constexpr int runs = 21;
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Cold coldOffscreen = coldStarts(g_programFolder, offscreen, runs);
    Cold coldX, coldWm;
    bool haveX = false, haveWm = false;
    {
        XSession x;
        haveX = x.start();
        if (haveX) {
            coldX = coldStarts(g_programFolder, x.environment(), runs);
            haveWm = x.startWindowManager();
            if (haveWm)
                coldWm = coldStarts(g_programFolder, x.environment(), runs);
        }
    }

    twbench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QDir::setCurrent(previous);

    const double menu = reporter.of("BM_StartUpToPaintedMenu") * 1e6;
    const double bare = reporter.of("BM_BareWindowPainted") * 1e6;
    if (haveWm)
        printCold("Xvfb with openbox", coldWm);
    else
        std::printf("cold process under a window manager: not measured (needs Xvfb and "
                    "openbox)\n");
    if (haveX)
        printCold("Xvfb without a window manager", coldX);
    printCold("offscreen", coldOffscreen);
    if (menu > 0 && bare > 0)
        std::printf("warm, windows only: start-up %.1f us, bare window %.1f us, ratio %.2f\n", menu,
                    bare, menu / bare);
    return 0;
}

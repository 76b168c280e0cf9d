// The real application left alone, `velmora` under Xvfb (the default,
// software GL) with a home folder of its own:
// - BM_WelcomePageAtRest: a fresh home, so it opens on the first onboarding
//   page. Reported: the share of one core the process used over 10 s windows
//   after the window appeared (10-20 s: the page has moved for its nine
//   seconds and holds still; 30-40 s; goal: under 5 %), and its private
//   dirty memory at rest (goal: 120 MB at most).
// - BM_DashboardAtRest/0 and /1: onboarding done, dictation off and on. The
//   dashboard at rest 40 s after start, when dictation has let go of the
//   recogniser it preloaded (goal with dictation on: 100 MB at most; the
//   recogniser alone holds some 90 MB).
// - BM_DashboardAfterOnboarding: a fresh home, the onboarding walked through
//   by clicks on its buttons (Get started; Continue without summaries, which
//   the download page offers once the summary engine's download has failed,
//   as it does on a machine without the download server; Skip for now on the
//   calendar page), then the dashboard at rest 40 s later, without a restart.
//   Reported: the share of one core and the private dirty memory (goal: 90 MB
//   at most). Needs xdotool; the buttons are found where the 1280 by 800
//   window shows them.
// - BM_RecordingPage: onboarding done, dictation on. Ctrl+R starts a
//   recording from the dashboard while flite's speech plays into the test
//   sound server's microphone (the sink "micsink" that scripts/test sets up);
//   reported: the share of one core over 10 s of the live note page (goal:
//   50 % at most) and the frames a second each window drew then (the main
//   window and the recording pill, counted from the render loop's log
//   lines; the page's changes land on its 120 ms animation step, so at most
//   8.3 for the main window), Ctrl+R stops it after about 20 s, and the private dirty
//   memory a minute later (goal: 100 MB at most). Needs xdotool, paplay and
//   flite.
//
// CPU from /proc/<pid>/stat (user + system ticks), memory from
// /proc/<pid>/smaps_rollup. One run is one iteration; the figures are
// counters.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

// The velmora process started for this home folder: the one whose
// executable is the application and whose HOME is ours.
std::optional<qint64> findApplication(const QString &home)
{
    const QString binary = QFileInfo(QStringLiteral(VELMORA_APP_BINARY)).canonicalFilePath();
    const QByteArray wanted = "HOME=" + home.toLocal8Bit();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != binary)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(wanted))
            return pid;
    }
    return std::nullopt;
}

// User and system time so far, in clock ticks.
std::optional<qint64> cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong(); // utime, stime
}

std::optional<double> privateDirtyMB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return std::nullopt;
}

// Per cent of one core over the next `seconds`.
std::optional<double> cpuPercentOver(qint64 pid, int seconds)
{
    const auto before = cpuTicks(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(seconds);
    const auto after = cpuTicks(pid);
    if (!before || !after)
        return std::nullopt;
    return 100.0 * double(*after - *before) / double(sysconf(_SC_CLK_TCK)) / (wall.elapsed() / 1000.0);
}

// The size of the file so far, where the lines written after now begin.
qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

// Frames each window drew between two offsets of a render log, from the
// render loop's line for each frame ("[window 0x…]… frame rendered in"),
// the windows in the order the whole log first names them.
QList<int> framesPerWindow(const QString &renderLog, qint64 from, qint64 to)
{
    QFile file(renderLog);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    QList<QByteArray> windows;
    QList<int> frames;
    qint64 offset = 0;
    for (const QByteArray &line : all.split('\n')) {
        const qint64 at = offset;
        offset += line.size() + 1;
        if (!line.contains("frame rendered in"))
            continue;
        const qsizetype start = line.indexOf("[window ");
        const qsizetype end = line.indexOf(']', start);
        if (start < 0 || end < 0)
            continue;
        const QByteArray window = line.mid(start + 8, end - start - 8);
        if (!windows.contains(window)) {
            windows.append(window);
            frames.append(0);
        }
        if (at >= from && at < to)
            ++frames[windows.indexOf(window)];
    }
    return frames;
}

bool toolsPresent(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()) {
        state.SkipWithError("xvfb-run and dbus-run-session are needed");
        return false;
    }
    return true;
}

// Starts the application over `home` and waits for its process; none when
// it did not start (then it is stopped again). With `renderLog`, the
// application's error output goes to that file, with the render loop's line
// for each frame it draws turned on.
std::optional<qint64> startApplication(QProcess &app, const QTemporaryDir &home, const QString &renderLog = {})
{
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!renderLog.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
    app.setProcessEnvironment(env);
    if (renderLog.isEmpty())
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        app.setStandardErrorFile(renderLog);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1440x900x24"),
                                           QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                                           QStringLiteral(VELMORA_APP_BINARY)});
    std::optional<qint64> pid;
    QElapsedTimer waited;
    waited.start();
    while (!pid && waited.elapsed() < 30000) {
        QThread::msleep(100);
        pid = findApplication(home.path());
    }
    if (!pid) {
        app.kill();
        app.waitForFinished(10000);
    }
    return pid;
}

void stopApplication(QProcess &app, qint64 pid)
{
    ::kill(pid_t(pid), SIGTERM);
    if (!app.waitForFinished(20000)) {
        app.kill();
        app.waitForFinished(10000);
    }
}

// The X display and authority the application was started with (xvfb-run
// picks a free display), for xdotool.
QProcessEnvironment displayOf(qint64 pid)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return env;
    for (const QByteArray &entry : environ.readAll().split('\0')) {
        for (const char *name : {"DISPLAY=", "XAUTHORITY="}) {
            if (entry.startsWith(name)) {
                const QByteArray key = QByteArray(name).chopped(1);
                env.insert(QString::fromLatin1(key), QString::fromLocal8Bit(entry.mid(key.size() + 1)));
            }
        }
    }
    return env;
}

// The application's visible window, for xdotool; empty when none was found.
QString windowOf(qint64 pid)
{
    QProcess find;
    find.setProcessEnvironment(displayOf(pid));
    find.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                           QString::number(pid)});
    if (!find.waitForFinished(10000) || find.exitCode() != 0)
        return {};
    return QString::fromLatin1(find.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
}

// Runs xdotool's `command` on the focused window ("$0" in it); false when it failed.
bool inWindow(qint64 pid, const QString &command, const QStringList &arguments)
{
    const QString window = windowOf(pid);
    if (window.isEmpty())
        return false;
    QProcess run;
    run.setProcessEnvironment(displayOf(pid));
    run.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("xdotool windowfocus --sync \"$0\" && ") + command, window}
                                        + arguments);
    return run.waitForFinished(10000) && run.exitCode() == 0;
}

// Presses `keys` in the application's window; false when xdotool failed.
bool pressKeys(qint64 pid, const QString &keys)
{
    return inWindow(pid, QStringLiteral("xdotool key \"$1\""), {keys});
}

// Clicks the window at (x, y) from its top left; false when xdotool failed.
bool clickAt(qint64 pid, int x, int y)
{
    return inWindow(pid, QStringLiteral("xdotool mousemove --window \"$0\" --sync \"$1\" \"$2\" click 1"),
                    {QString::number(x), QString::number(y)});
}

// The recordings the application has begun in this home folder.
qsizetype sessionCount(const QTemporaryDir &home)
{
    return QDir(home.filePath(QStringLiteral(".local/share/Velmora/sessions"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

bool writeDefaults(const QTemporaryDir &home, const QByteArray &lines)
{
    QDir(home.path()).mkpath(QStringLiteral(".config/Velmora"));
    QFile defaults(home.filePath(QStringLiteral(".config/Velmora/defaults.ini")));
    const QByteArray text = "[General]\n" + lines;
    return defaults.open(QIODevice::WriteOnly) && defaults.write(text) == text.size() && defaults.flush();
}

// The dashboard's rest: CPU over the next 10 s and private dirty memory after
// it, then the application is stopped. False (with the error given to the
// benchmark) when it ended early.
bool measureDashboardRestThenStop(benchmark::State &state, QProcess &app, qint64 pid)
{
    const auto rest = cpuPercentOver(pid, 10);
    const auto dirty = privateDirtyMB(pid);
    stopApplication(app, pid);
    if (!rest || !dirty) {
        state.SkipWithError("the application ended early");
        return false;
    }
    state.counters["cpu_pct_40_50s"] = *rest;
    state.counters["private_dirty_MB"] = *dirty;
    return true;
}

void BM_WelcomePageAtRest(benchmark::State &state)
{
    if (!toolsPresent(state))
        return;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess app;
        const std::optional<qint64> pid = startApplication(app, home);
        if (!pid) {
            state.SkipWithError("the application did not start");
            return;
        }
        // Untouched from here: the intro, the demo, then rest.
        QThread::sleep(10);
        const auto during = cpuPercentOver(*pid, 10);   // 10-20 s after start
        QThread::sleep(10);
        const auto rest = cpuPercentOver(*pid, 10);     // 30-40 s
        const auto dirty = privateDirtyMB(*pid);
        stopApplication(app, *pid);
        if (!during || !rest || !dirty) {
            state.SkipWithError("the application ended early");
            return;
        }
        state.counters["cpu_pct_10_20s"] = *during;
        state.counters["cpu_pct_30_40s"] = *rest;
        state.counters["private_dirty_MB"] = *dirty;
    }
}
BENCHMARK(BM_WelcomePageAtRest)->Iterations(1)->Unit(benchmark::kSecond);

void BM_DashboardAtRest(benchmark::State &state)
{
    if (!toolsPresent(state))
        return;
    const bool dictation = state.range(0) != 0;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!writeDefaults(home, QByteArray("onboarding.completed.v1=b:true\n")
                                     + (dictation ? "dictation.enabled.v1=b:true\n" : "dictation.enabled.v1=b:false\n"))) {
            state.SkipWithError("the preferences could not be written");
            return;
        }
        QProcess app;
        const std::optional<qint64> pid = startApplication(app, home);
        if (!pid) {
            state.SkipWithError("the application did not start");
            return;
        }
        QThread::sleep(40);
        if (!measureDashboardRestThenStop(state, app, *pid)) // 40-50 s
            return;
    }
}
BENCHMARK(BM_DashboardAtRest)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_DashboardAfterOnboarding(benchmark::State &state)
{
    if (!toolsPresent(state))
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        state.SkipWithError("xdotool is needed");
        return;
    }
    // Where each page shows the button that moves on, in the window's
    // points, and how long the page is given first.
    struct Click
    {
        int x, y, waitSeconds;
    };
    const Click walk[] = {{283, 471, 12}, {578, 640, 5}, {639, 644, 5}};
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess app;
        const std::optional<qint64> pid = startApplication(app, home);
        if (!pid) {
            state.SkipWithError("the application did not start");
            return;
        }
        bool clicked = true;
        for (const Click &click : walk) {
            QThread::sleep(click.waitSeconds);
            clicked = clicked && clickAt(*pid, click.x, click.y);
        }
        QThread::sleep(5);
        QFile defaults(home.filePath(QStringLiteral(".config/Velmora/defaults.ini")));
        const bool done = defaults.open(QIODevice::ReadOnly) && defaults.readAll().contains("onboarding.completed.v1=b:true");
        if (!clicked || !done) {
            stopApplication(app, *pid);
            state.SkipWithError(!clicked ? "xdotool could not click in the window" : "the onboarding did not end on the dashboard");
            return;
        }
        QThread::sleep(35);
        if (!measureDashboardRestThenStop(state, app, *pid)) // 40-50 s after the last click
            return;
    }
}
BENCHMARK(BM_DashboardAfterOnboarding)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RecordingPage(benchmark::State &state)
{
    if (!toolsPresent(state))
        return;
    for (const char *tool : {"xdotool", "paplay", "flite"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            state.SkipWithError("xdotool, paplay and flite are needed");
            return;
        }
    }
    for (auto _ : state) {
        QTemporaryDir home;
        // The name is known and its prompt shown: the page as it records,
        // without a card over it.
        if (!writeDefaults(home, "onboarding.completed.v1=b:true\ndictation.enabled.v1=b:true\n"
                                 "userDisplayName=Sam\nhasShownMeNamePrompt=b:true\n")) {
            state.SkipWithError("the preferences could not be written");
            return;
        }
        const QString speech = home.filePath(QStringLiteral("speech.wav"));
        const QString words = QStringLiteral("please send the quarterly report to the whole team before friday and remind everyone "
                                             "about the meeting next week and book the room for thursday afternoon ")
                                  .repeated(4);
        if (QProcess::execute(QStringLiteral("flite"), {QStringLiteral("-voice"), QStringLiteral("slt"), QStringLiteral("-t"), words,
                                                        QStringLiteral("-o"), speech})
            != 0) {
            state.SkipWithError("flite could not speak");
            return;
        }
        QProcess app;
        const QString renderLog = home.filePath(QStringLiteral("render.log"));
        const std::optional<qint64> pid = startApplication(app, home, renderLog);
        if (!pid) {
            state.SkipWithError("the application did not start");
            return;
        }
        QThread::sleep(10);
        QProcess voice;
        voice.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), speech});
        voice.waitForStarted(10000);
        if (!pressKeys(*pid, QStringLiteral("ctrl+r"))) {
            stopApplication(app, *pid);
            state.SkipWithError("xdotool could not press Ctrl+R in the window");
            return;
        }
        QThread::sleep(5);
        // Still playing: the sound server took the speech.
        const bool began = sessionCount(home) == 1, speaking = !voice.waitForFinished(0) && voice.state() == QProcess::Running;
        if (!began || !speaking) {
            voice.kill();
            voice.waitForFinished(5000);
            stopApplication(app, *pid);
            state.SkipWithError(!began ? "no recording began" : "no speech played (the test sound server's micsink is needed)");
            return;
        }
        const qint64 framesFrom = sizeOf(renderLog);
        const auto recording = cpuPercentOver(*pid, 10); // 5-15 s into the recording
        const qint64 framesTo = sizeOf(renderLog);
        QThread::sleep(5);
        const bool stopped = pressKeys(*pid, QStringLiteral("ctrl+r"));
        voice.kill();
        voice.waitForFinished(5000);
        QThread::sleep(60);
        const auto dirty = privateDirtyMB(*pid);
        stopApplication(app, *pid);
        if (!stopped || !recording || !dirty) {
            state.SkipWithError("the recording did not stop, or the application ended early");
            return;
        }
        state.counters["cpu_pct_recording"] = *recording;
        // The main window opened first, the recording pill with the recording.
        const QList<int> frames = framesPerWindow(renderLog, framesFrom, framesTo);
        state.counters["main_window_fps"] = frames.value(0) / 10.0;
        state.counters["pill_fps"] = frames.value(1) / 10.0;
        state.counters["private_dirty_MB_60s_after"] = *dirty;
    }
}
BENCHMARK(BM_RecordingPage)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

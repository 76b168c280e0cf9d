// The reference build as a designer walks it, in this process, on a real X
// server (Xvfb with software GL: the program re-runs itself under xvfb-run
// when no display is set), over its own temporary preferences and data with
// the first run done:
// - BM_GalleryWalk: every page once (the dashboard, every settings tab with
//   the design system and each exploration page, the design kit), each
//   scrolled to its end, then every page again. Reported: private dirty
//   memory after the first walk and after the second, and the growth
//   between them in per cent (goal: under 10), and the peak resident
//   memory over both (the largest page's cost).
// - BM_DefaultDashboardAtRest/W/H: the dashboard as the program opens on
//   it, in a window of W × H, left alone. Reported: the share of one core
//   the process used over 10 s once the window has come to rest (goal:
//   under 5 %), and the frames it drew a second.
#include "Design/ThemeTable.h"
#include "Design/WindowRest.h"
#include "Foundation/ModelMemory.h"
#include "Kit/KitTheme.h"
#include "Platform/DisplayPlatform.h"
#include "SettingsFeedback/SettingsShellModel.h"
#include "States/DesignMockEnvironment.h"
#include "States/ReferenceMainViewModel.h"

#include "support/ProcessMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "Shell/QmlModulePlugins.h"
#include "MainWindow/ReferenceQmlPlugins.h"

namespace {

// The program's event loop for `ms`: a loop of its own, so that what the
// views hand to deleteLater goes as it does in the program.
void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's window over a fresh folder, past the first run.
class Reference
{
public:
    Reference()
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("data"));
        QFile defaults(m_folder.filePath(QStringLiteral("defaults.ini")));
        if (defaults.open(QIODevice::WriteOnly))
            defaults.write("[General]\nonboarding.completed.v1=b:true\n");
        defaults.close();
        ReferenceFloatingWindows::Platform platform;
        platform.realWindows = true;
        m_environment = std::make_unique<DesignMockEnvironment>(defaults.fileName(), m_folder.filePath(QStringLiteral("data")),
                                                                std::move(platform));
        m_environment->onboarding()->setComplete(true);
        // Named, as a designer who has opened it before: no name prompt.
        m_environment->userNameStore()->setDisplayName(QStringLiteral("Sam Rivers"));
        m_environment->userNameStore()->markPromptShown();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->setInitialProperties({{QStringLiteral("environment"), QVariant::fromValue(m_environment.get())}});
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Reference/MainWindow/ReferenceMain.qml")));
        if (!m_engine->rootObjects().isEmpty())
            m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        if (m_window)
            WindowRest::watch(m_window);
        pump(3000);
    }
    ~Reference()
    {
        m_engine.reset();
        m_environment.reset();
    }

    bool ready() const { return m_window && m_window->isExposed(); }
    DesignMockEnvironment &environment() { return *m_environment; }
    QQuickWindow &window() { return *m_window; }

    // Every page once, each scrolled to its end; back on the dashboard.
    void walk()
    {
        ReferenceMainViewModel *main = m_environment->mainView();
        main->showAllNotes();
        visit(QStringLiteral("dashboard"));
        for (int tab = 0; tab < SettingsShellModel::tabCount; ++tab) {
            main->showSettings();
            pump(50);
            auto *shell = m_window->findChild<SettingsShellModel *>();
            if (!shell)
                continue;
            shell->select(SettingsShellModel::Tab(tab));
            visit(QString::fromLatin1(QMetaEnum::fromType<SettingsShellModel::Tab>().valueToKey(tab)));
        }
        main->showAllNotes();
        pump(200);
        if (QObject *view = m_window->findChild<QObject *>(QStringLiteral("referenceMainView"))) {
            view->setProperty("showDesignKit", true);
            visit(QStringLiteral("designKit"));
            view->setProperty("showDesignKit", false);
        }
        main->showAllNotes();
        // Long enough for a still window to come to rest.
        pump(int((WindowRest::restAfter + WindowRest::heapAfter).count()) + 1000);
        ++m_walks;
        m_visits = 0;
    }

private:
    // A look at the page as it comes in, then down it to its end. With
    // VELMORA_WALK_SCREENSHOTS naming a folder, each look is saved there.
    void visit(const QString &page)
    {
        pump(800);
        ++m_visits;
        m_page = page;
        save(0);
        // Down the tree of items: what a repeater or a loader builds need
        // not be a child object of the window.
        std::vector<QQuickItem *> scrollers;
        std::vector<QQuickItem *> pending{m_window->contentItem()};
        while (!pending.empty()) {
            QQuickItem *item = pending.back();
            pending.pop_back();
            if (!item->isVisible())
                continue;
            if (item->inherits("QQuickFlickable") && item->height() > 200)
                scrollers.push_back(item);
            const QList<QQuickItem *> children = item->childItems();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        int shot = 0;
        for (QQuickItem *scroller : scrollers) {
            const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
            for (int step = 1; step <= 4 && end > 0; ++step) {
                scroller->setProperty("contentY", end * step / 4);
                pump(150);
                save(++shot);
            }
        }
    }

    void save(int step)
    {
        const QString folder = qEnvironmentVariable("VELMORA_WALK_SCREENSHOTS");
        if (folder.isEmpty() || m_walks > 0)
            return;
        QDir().mkpath(folder);
        m_window->grabWindow().save(
            QStringLiteral("%1/%2-%3-%4.png").arg(folder).arg(m_visits, 2, 10, QLatin1Char('0')).arg(m_page).arg(step));
    }

    QTemporaryDir m_folder;
    std::unique_ptr<DesignMockEnvironment> m_environment;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    int m_walks = 0;
    int m_visits = 0;
    QString m_page;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_GalleryWalk(benchmark::State &state)
{
    for (auto _ : state) {
        Reference reference;
        if (!reference.ready()) {
            state.SkipWithError("the reference window did not come up");
            return;
        }
        reference.walk();
        const double once = privateDirtyMegabytes();
        reference.walk();
        const double twice = privateDirtyMegabytes();
        state.counters["private_dirty_MB_walk1"] = once;
        state.counters["private_dirty_MB_walk2"] = twice;
        state.counters["growth_pct"] = once > 0 ? 100.0 * (twice - once) / once : 0;
        state.counters["peak_resident_MB"] = residentMegabytes("VmHWM:");
    }
}
BENCHMARK(BM_GalleryWalk)->Iterations(1)->Unit(benchmark::kSecond);

void BM_DefaultDashboardAtRest(benchmark::State &state)
{
    for (auto _ : state) {
        Reference reference;
        if (!reference.ready()) {
            state.SkipWithError("the reference window did not come up");
            return;
        }
        reference.window().resize(int(state.range(0)), int(state.range(1)));
        pump(int((WindowRest::restAfter + WindowRest::heapAfter).count()) + 1000);
        // Swapped on the render thread.
        std::atomic<int> frames{0};
        QObject::connect(&reference.window(), &QQuickWindow::frameSwapped, &reference.window(),
                         [&frames] { frames.fetch_add(1); }, Qt::DirectConnection);
        QElapsedTimer wall;
        wall.start();
        const double before = cpuSeconds();
        pump(10000);
        const double seconds = double(wall.elapsed()) / 1000.0;
        state.counters["cpu_pct"] = 100.0 * (cpuSeconds() - before) / seconds;
        state.counters["frames_per_s"] = double(frames.load()) / seconds;
    }
}
// As the program opens, and on larger screens.
BENCHMARK(BM_DefaultDashboardAtRest)
    ->Args({1280, 800})
    ->Args({1440, 900})
    ->Args({1900, 1060})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // A display of its own when there is none.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("VELMORA_WALK_UNDER_XVFB")) {
        qputenv("VELMORA_WALK_UNDER_XVFB", "1");
        std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                                 const_cast<char *>("-screen 0 1920x1080x24")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::perror("xvfb-run");
        return 1;
    }
    // As velmora-reference starts.
    limitHeapArenas();
    qunsetenv("QT_QPA_PLATFORM");
    DisplayPlatform::preferXcb();
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("VelmoraReferenceBench"));
    ThemeTable::install(KitTheme::installedTable());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Starts the application in two ways: inside the test process, where AppHarness supplies the
 * environment and keeps a log of the wiring, and as the built program with a home directory of its
 * own. The tests inside the process keep one order: build the app, attach it to the QML engine,
 * load Main.qml, then call rootContentLoaded with the window, which does the rest of the wiring.
 * From there they wait for items by object name and click them. The test of the program follows
 * its progress through the debug log.
 */
#include "AppHarness.h"
#include "Tray/StatusItemController.h"
#include "Onboarding/OnboardingState.h"
#include "Shell/MainViewModel.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "support/Screenshot.h"

#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "Shell/QmlModulePlugins.h"

using RealStartTest = TempDirTest;

// The whole application in this process: object graph, root content and
// main window, from the first screen to the tray's quit command.
TEST_F(RealStartTest, FirstScreenThenMainViewThenQuitFromTheTray)
{
    // Declaration order matters, as destruction runs backwards: the engine with its QML goes
    // first, then the app it reads from, then the harness whose environment the app was given.
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    EXPECT_EQ(h.windowsAtFontRegistration, 0) << "the fonts are registered before any view exists";
    QQmlApplicationEngine engine;
    // The import path and the app have to be in place before load(): a qrc file is loaded before
    // the call returns, and the root objects are read right after.
    engine.addImportPath(QStringLiteral("qrc:/"));
    app.attachEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(h.log.steps, (QStringList{QStringLiteral("fonts"), QStringLiteral("services")})) << "nothing is wired before the root content loads";
    app.rootContentLoaded(engine, window);
    // The whole list is compared, so an extra step or a different order fails as well as a missing
    // one.
    EXPECT_EQ(h.log.steps, (QStringList{QStringLiteral("fonts"), QStringLiteral("services"), QStringLiteral("reminders.banner"), QStringLiteral("detection.start")}));
    EXPECT_EQ(window->title(), QStringLiteral("Velmora AI Viveravir"));
    EXPECT_EQ(window->width(), 1280);
    EXPECT_EQ(window->height(), 800);
    EXPECT_EQ(window->minimumSize(), QSize(960, 600));

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isExposed(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QQuickItem *>(QStringLiteral("welcomePage")) != nullptr; }));
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("shell_first_screen")).isEmpty());
    EXPECT_TRUE(app.statusItemController().menuTimerActive()) << "the wiring ran when the root content loaded";

    // Through the onboarding: recording is allowed and the models are on
    // disk, so "Get started" leads past the permissions and the download
    // straight to the calendar page, whose skip finishes onboarding.
    const auto click = [&](const char *name) {
        QQuickItem *item = nullptr;
        if (!QTest::qWaitFor([&] {
                item = window->findChild<QQuickItem *>(QString::fromLatin1(name));
                return item && item->isVisible() && item->opacity() > 0.99 && item->isEnabled();
            }, 10000))
            return false;
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *start = window->findChild<QQuickItem *>(QStringLiteral("getStarted"));
        return start && start->isVisible();
    }, 10000)) << "the welcome page settles after its intro";
    // Being visible isn't enough: the intro may still be moving things, and a click goes to a
    // point worked out just before it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *page = window->findChild<QQuickItem *>(QStringLiteral("welcomePage"));
        return page && page->property("settled").toBool();
    }, 10000));
    // The settle animation ends with the stage as the panel on the right.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *stage = window->findChild<QQuickItem *>(QStringLiteral("welcomeStage"));
        // The smaller of the width less 480 and 54 percent of the width. At 1280 that is min(800,
        // 691.2) = 691.2; at the minimum width of 960 it is min(480, 518.4) = 480. Half a pixel of
        // tolerance allows for the end of the animation.
        const double panel = std::min(window->width() - 480.0, window->width() * 0.54);
        return stage && std::abs(stage->width() - panel) < 0.5;
    }, 10000));
    ASSERT_TRUE(click("getStarted"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.onboarding().step() == OnboardingState::Step::connectCalendar; }, 10000));
    ASSERT_TRUE(click("skipCalendar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QQuickItem *>(QStringLiteral("dashboardView")) != nullptr; }));
    EXPECT_TRUE(app.onboarding().isComplete());
    EXPECT_EQ(app.mainView().page(), MainViewModel::Page::dashboard);
    EXPECT_TRUE(h.hotKey->registered);
    // The page is read from the QML side too, so a view that fails to follow its model is noticed.
    EXPECT_EQ(QQmlProperty::read(window->findChild<QObject *>(QStringLiteral("mainView")), QStringLiteral("page")).toInt(),
              int(MainViewModel::Page::dashboard));
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("shell_main_view")).isEmpty());

    // The quit ends in the harness, which only counts it, so the test process lives on to check
    // the exit event.
    app.statusItemController().quitAction()->trigger();
    EXPECT_EQ(h.quits, 1);
    EXPECT_EQ(h.eventNames().count(QStringLiteral("Dranivo App Exit")), 1);
}

// A first start without models: the download screen starts the download as
// it appears, with no press; offline its failure shows with the reason and
// a retry.
TEST_F(RealStartTest, TheDownloadScreenStartsTheDownloadAsItAppears)
{
    AppHarness h(tempPath());
    // Onboarding is marked as done but no models are installed, and this combination leads to the
    // download page.
    h.defaults.setBool(QStringLiteral("onboarding.completed.v1"), true);
    VelmoraViveravirApp app(h.environment());
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    app.attachEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    // The spy has to exist before the content is wired, because a run may start and fail before
    // the page is found, and a later spy would miss its end.
    QSignalSpy runs(&app.modelDownload(), &ModelDownloadState::runEnded);
    app.rootContentLoaded(engine, window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QQuickItem *>(QStringLiteral("modelDownloadPage")) != nullptr; }, 10000));
    // A run that failed at once is no longer active, so one that has ended counts as started too.
    EXPECT_TRUE(app.modelDownload().hasActiveRun() || runs.count() > 0) << "showing the screen started the download";

    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.count() > 0; }, 60000));
    ASSERT_TRUE(app.modelDownload().hasFailure()) << "the closed port fails the download";
    // Looked up once, and possibly null. The wait below tests for that, and its ASSERT_TRUE ends
    // the test before the text is read.
    auto *message = window->findChild<QQuickItem *>(QStringLiteral("failureMessage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return message && message->isVisible(); }, 5000));
    EXPECT_EQ(message->property("text").toString(), app.modelDownload().failureMessage());
    auto *retry = window->findChild<QQuickItem *>(QStringLiteral("retryDownload"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("shell_download_failed")).isEmpty());
}

namespace {
// Takes the system's environment and moves the home and XDG directories below the given home, so
// the program doesn't read or write the real user's files. The offscreen platform and the software
// renderer let it run without a display or a graphics card.
QProcessEnvironment appEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(key));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

// A log that doesn't exist yet reads as an empty string, so it can be polled from the moment the
// program is started.
QString readLog(const QString &home)
{
    QFile f(home + QStringLiteral("/.velmora/debug.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

// The program itself with a fresh home: it shows its first screen, a second
// launch hands over to it, and the system's request to end quits it cleanly.
TEST_F(RealStartTest, TheProgramStartsHandsOverAndQuits)
{
    const QString home = tempFile(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/run"));
    // The XDG rules ask for a runtime directory that only its owner can use, so the mode is set to
    // 0700 before the program starts.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess app;
    app.setProcessEnvironment(appEnvironment(home));
    // With the channels merged, the output printed on a failure includes standard error, where Qt
    // sends its messages.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(VELMORA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(10000)) << app.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return readLog(home).contains(QStringLiteral("root screen: onboarding")); }, 60000))
        << app.readAll().toStdString();
    EXPECT_TRUE(readLog(home).contains(QStringLiteral("app launched · install=")));

    QProcess second;
    // The same directories as for the first process, so both belong to one installation and write
    // to one log.
    second.setProcessEnvironment(appEnvironment(home));
    second.start(QStringLiteral(VELMORA_APP_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(app.state(), QProcess::Running) << "the first instance stays";
    // A single launch line shows that the second process ended without logging a launch of its
    // own.
    EXPECT_EQ(readLog(home).count(QStringLiteral("app launched")), 1);

    // On Unix this sends SIGTERM, which by default kills a process outright and would be reported
    // as a crash. A normal exit with code 0 and the final log line show that the program turned it
    // into an orderly quit.
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << app.readAll().toStdString();
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(readLog(home).contains(QStringLiteral("app exited")));
}

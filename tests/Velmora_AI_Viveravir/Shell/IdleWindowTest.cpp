#include "AppHarness.h"
#include "Design/AppFonts.h"
#include "Design/WindowRest.h"
#include "Onboarding/OnboardingState.h"
#include "Shell/MainViewModel.h"

#include <QFontInfo>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// The QML plugins are imported once for this program, in RealStartTest.cpp.

namespace {

// The whole application in this process with both models on disk and the
// onboarding done, so the main window opens on the dashboard.
class IdleWindowTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        AppFonts::registerBundledFonts();
        harness = std::make_unique<AppHarness>(tempPath());
        harness->installModels();
        harness->defaults.setBool(QStringLiteral("onboarding.completed.v1"), true);
        app = std::make_unique<VelmoraViveravirApp>(harness->environment());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        app->attachEngine(*engine);
        engine->load(QUrl(QStringLiteral("qrc:/Velmora/Shell/Main.qml")));
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        ASSERT_NE(window, nullptr);
        app->rootContentLoaded(*engine, window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isExposed(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("dashboardView") != nullptr; }, 10000));
    }

    void TearDown() override
    {
        engine.reset();
        app.reset();
        harness.reset();
        TempDirTest::TearDown();
    }

    QQuickItem *item(const char *name) const { return window->findChild<QQuickItem *>(QLatin1String(name)); }

    // Lets the window finish what a change started (fades, first layout):
    // true once half a second passes without a frame, within ten seconds.
    bool settle()
    {
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        for (int i = 0; i < 20; ++i) {
            const auto before = frames.count();
            QTest::qWait(500);
            if (frames.count() == before)
                return true;
        }
        return false;
    }

    // Once the window has been still for a while it releases its renderer's
    // caches and draws the one frame that lets them go; what follows is rest.
    bool rest()
    {
        if (!settle())
            return false;
        QTest::qWait(int(WindowRest::restAfter.count()));
        return settle();
    }

    // Frames drawn over two seconds of nothing happening.
    qsizetype idleFrames()
    {
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        QTest::qWait(2000);
        return frames.count();
    }

    std::unique_ptr<AppHarness> harness;
    std::unique_ptr<VelmoraViveravirApp> app;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
};

} // namespace

// Nothing moves on an idle page, so nothing is drawn: no animation, spinner
// or display clock of a hidden or finished element may keep the window busy.
// (A focused text field's blinking caret is the one thing meant to move, so
// the pages here hold none.)
TEST_F(IdleWindowTest, AnIdleMainWindowDrawsNothingOnAnyPage)
{
    // The counter sees frames at all: a resize draws one.
    {
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        window->resize(window->width() + 10, window->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() > 0; }, 10000));
    }
    struct Page
    {
        const char *name;
        std::function<void()> go;
    };
    const Page pages[] = {
        {"dashboard", [] {}},
        {"settings", [this] { app->mainView().openSettings(); }},
        {"dashboard again", [this] { app->mainView().backToDashboard(); }},
    };
    for (const Page &page : pages) {
        page.go();
        ASSERT_TRUE(rest()) << page.name << ": the window never stops drawing";
        EXPECT_EQ(idleFrames(), 0) << page.name;
    }
}

// The pill buttons' labels are set in the brand face, not the window's
// default font.
TEST_F(IdleWindowTest, PillButtonsUseTheBrandFace)
{
    if (AppFonts::family() != QStringLiteral("Inter"))
        GTEST_SKIP() << "the Inter fonts were not found at build time";
    QQuickItem *button = item("bannerConnect");
    ASSERT_NE(button, nullptr);
    const QFont font = QQmlProperty::read(button, QStringLiteral("font")).value<QFont>();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Inter"));
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

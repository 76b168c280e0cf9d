#include "AppHarness.h"
#include "Placeholders/RecordingStateAdapter.h"
#include "Recording/RecordingState.h"
#include "Shell/MainViewModel.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using StandardRecordingTest = TempDirTest;
using Status = RecordingStateInterface::Status;

// The application as it ships records through the real session. Making it,
// binding the host's callbacks and the summary engine, and preparing a note
// open no sound device, so this runs without the sound server.
TEST_F(StandardRecordingTest, TheStandardFactoryMakesTheRealSessionTheAppDrives)
{
    const VelmoraViveravirApp::Environment standard = VelmoraViveravirApp::Environment::standard();
    ASSERT_TRUE(standard.makeRecordingState);

    AppHarness h(tempPath());
    VelmoraViveravirApp::Environment env = h.environment();
    env.makeRecordingState = standard.makeRecordingState;
    VelmoraViveravirApp app(env);
    QQmlEngine engine;
    app.installRootContent(*engine.rootContext());

    auto *adapter = dynamic_cast<RecordingStateAdapter<RecordingState> *>(&app.recordingState());
    ASSERT_NE(adapter, nullptr) << "the real recording state, not the stand-in";
    RecordingState &real = adapter->state();
    EXPECT_EQ(real.status(), RecordingState::Status::idle);
    EXPECT_EQ(app.recordingState().status(), Status::idle);

    // The main view binds its callbacks; the wiring installs the summary
    // engine (wrapped for the session) and the two model gates.
    app.mainView().appear();
    app.wireUpControllers();
    EXPECT_EQ(app.mainView().page(), MainViewModel::Page::dashboard);

    QSignalSpy status(&app.recordingState(), &RecordingStateInterface::statusChanged);
    ASSERT_TRUE(app.recordingState().prepareBlankNote());
    EXPECT_EQ(real.status(), RecordingState::Status::scheduled);
    EXPECT_EQ(app.recordingState().status(), Status::scheduled);
    EXPECT_GE(status.count(), 1);
    EXPECT_EQ(app.recordingState().titleDraft(), QString());
    EXPECT_FALSE(app.recordingState().activeSession()) << "a prepared note has no session folder yet";
    EXPECT_EQ(app.mainView().page(), MainViewModel::Page::liveNote);
}

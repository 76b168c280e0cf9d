/*
 * Sets up the meeting detector over fake microphone, window, accessibility and recording sources,
 * for tests that step time by hand. A test changes the fakes, calls start, advances the scheduler
 * and drains the event loop, then reads the detection from the state. The members point at one
 * another, so their order of declaration is also the order in which they must be built.
 */
#pragma once

#include "support/MeetingDetectionFakes.h"
#include <QTemporaryDir>

#include "Foundation/UserDefaults.h"
#include "MeetingDetection/BrowserMeetingScan.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "MeetingDetection/MeetingDetector.h"
#include "MeetingDetection/MicrophoneClientProbe.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Lets queued deliveries, and those they queue in turn, arrive before a test checks the outcome.
// It does not wait for time to pass; the stepped scheduler does that.
inline void drainEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

inline MicrophoneClient zoomClient() { return FakeMicrophoneClients::named(QStringLiteral("zoom"), QStringLiteral("ZOOM VoiceEngine"), 500); }
inline MicrophoneClient teamsClient() { return FakeMicrophoneClients::named(QStringLiteral("teams-for-linux"), QStringLiteral("teams-for-linux"), 600); }
inline MicrophoneClient chromeClient() { return FakeMicrophoneClients::named(QStringLiteral("chrome"), QStringLiteral("Google Chrome"), 701); }
inline MicrophoneClient recorderClient() { return FakeMicrophoneClients::named(QStringLiteral("gnome-sound-recorder"), QStringLiteral("Sound Recorder"), 800); }

// A detector over fakes of every probe, its state in a temporary settings file.
struct DetectionRig
{
    QTemporaryDir dir;
    // Needs the directory declared above it, which is also removed only after the settings object
    // is gone.
    UserDefaults defaults{dir.path() + QStringLiteral("/defaults.ini")};
    SteppedScheduler scheduler;
    FakeMicrophoneClients mic;
    FakeFrontmostWindow frontmost;
    FakeAccessibilityTree tree;
    MicrophoneClientProbe probe{mic};
    bool cameraOn = false;
    // Captures this and the address of the tree, so a copied rig would still read the first rig's
    // fakes.
    BrowserMeetingScan browser{BrowserMeetingScan::Dependencies{
        &tree, [](const QString &) { return QList<qint64>{700, 701}; },
        [this](const QString &) -> std::optional<ActiveWindowInfo> { return frontmost.window; }}};
    MeetingDetectionState state{defaults, scheduler.clock(), true};
    FakeMeetingRecording recording;
    MeetingDetector detector{MeetingDetector::Dependencies{&probe, &frontmost, &browser, &tree,
                                                           [this] { return cameraOn; }, &scheduler}};

    // Separate from construction so that a test can arrange the fakes first.
    void start() { detector.start(&state, &recording); }

    // Chrome's tree: one focused window showing `address`.
    void chromeShows(const QString &address)
    {
        FakeNode window{AccessibleElement::Role::window, QStringLiteral("Chrome"), address, {}, true, {}};
        tree.apps[700] = FakeNode{AccessibleElement::Role::application, QStringLiteral("Google Chrome"), {}, {}, false, {window}};
    }

    // One string for the whole detection, easy to compare: a dash for none, "Zoom" without a
    // context, "Chrome / Google Meet" with one.
    QString detected() const
    {
        const auto &d = state.currentDetection();
        if (!d)
            return QStringLiteral("-");
        return d->app.displayName + (d->context ? QStringLiteral(" / ") + *d->context : QString());
    }
};

/*
 * Checks the helpers that read the desktop around the program: frames flipped between top-left and
 * bottom-left origins, desktop entries looked up by identifier, camera use read from a process
 * tree, and recording streams listed by a sound server. The lookups run on folders built in a
 * temporary directory, so what the machine has installed doesn't matter. The recording test needs
 * a real PulseAudio server and pacat, and pumps the event loop itself while it waits.
 */
#include "Platform/Desktop/CameraUsage.h"
#include "Platform/Desktop/DesktopApplications.h"
#include "Platform/Desktop/MicrophoneClients.h"
#include "Platform/Desktop/ScreenGeometry.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper, not the calling test.
// The text is flushed when f goes out of scope, before the next statement reads it.
void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(ScreenGeometry, BottomLeftFramesBecomeTopLeftWindows)
{
    const QRect screen(0, 0, 1440, 900);
    // A 480 × 144 panel whose top edge is 20 above a visible frame that ends 25 below the top.
    const QRectF visible = ScreenGeometry::toBottomLeft(QRect(0, 25, 1440, 875), screen);
    EXPECT_EQ(visible, QRectF(0, 0, 1440, 875));
    // The panel is the 400 × 64 card with 40 of padding on each side, so 480 × 144. The margin of
    // 20 is measured to the card, not the padding: x is 1440 - 20 - 400 - 40 = 980 and y is 875 -
    // 20 - 64 - 40 = 751.
    const QRectF panel = ScreenGeometry::topRightPanel(visible, 400, 64, 20, 40);
    EXPECT_EQ(panel, QRectF(980, 751, 480, 144));
    const QRect window = ScreenGeometry::fromBottomLeft(panel, screen);
    EXPECT_EQ(window, QRect(980, 5, 480, 144));
    // So the card itself sits 20 below the visible frame's top and 20 from its right.
    EXPECT_EQ(window.y() + 40, 25 + 20);
    EXPECT_EQ(window.x() + 40 + 400, 1440 - 20);
    // A second screen above the first keeps its own origin.
    EXPECT_EQ(ScreenGeometry::fromBottomLeft(QRectF(10, 10, 100, 50), QRect(0, -1080, 1920, 1080)), QRect(10, -60, 100, 50));
    // This screen's bottom edge is at -1080 + 1080 = 0, so a frame 10 up and 50 high has its top
    // at -60.
    EXPECT_EQ(ScreenGeometry::toBottomLeft(QRect(10, -60, 100, 50), QRect(0, -1080, 1920, 1080)), QRectF(10, 10, 100, 50));
}

TEST(DesktopApplications, FindsEntriesInTheDataFoldersInOrder)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    const QString system = dir.path() + QStringLiteral("/usr");
    write(home + QStringLiteral("/applications/slack.desktop"), "[Desktop Entry]\nName=Slack (mine)\nIcon=slack\n");
    write(system + QStringLiteral("/applications/slack.desktop"), "[Desktop Entry]\nName=Slack\n");
    // The action group comes first and has a Name too, so a reader that took the first Name in the
    // file would answer New meeting.
    write(system + QStringLiteral("/applications/Zoom.desktop"),
          "[Desktop Action New]\nName=New meeting\n[Desktop Entry]\nType=Application\nName=Zoom Workplace\n");
    // From home/applications, ../../secret leads to this very file, so the refusal below isn't
    // just a missing entry.
    write(dir.path() + QStringLiteral("/secret.desktop"), "[Desktop Entry]\nName=Outside\n");
    // The order of the folders is the precedence: home is listed first, so its slack entry hides
    // the one in system.
    const DesktopApplications apps({home, system});
    EXPECT_TRUE(apps.isInstalled(QStringLiteral("slack")));
    EXPECT_EQ(apps.name(QStringLiteral("slack")), QStringLiteral("Slack (mine)"));
    EXPECT_EQ(apps.icon(QStringLiteral("slack")), QStringLiteral("slack"));
    EXPECT_EQ(apps.name(QStringLiteral("Zoom")), QStringLiteral("Zoom Workplace"));
    EXPECT_FALSE(apps.icon(QStringLiteral("Zoom")));
    EXPECT_FALSE(apps.isInstalled(QStringLiteral("zoom")));
    // Identifiers never walk out of the folders.
    EXPECT_FALSE(apps.isInstalled(QStringLiteral("../../secret")));
    EXPECT_FALSE(apps.isInstalled(QStringLiteral("../secret")));
    EXPECT_FALSE(apps.isInstalled(QString()));
}

TEST(DesktopApplications, LongLinesAndHugeEntriesNameNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/applications/");
    const qsizetype cap = DesktopApplications::maxLineBytes;
    // Each case sits at an edge of the limits. In spoof, Comment= is 8 bytes and the x's cap - 9,
    // so Name=Evil starts cap - 1 bytes into the line, where a reader taking cap - 1 bytes at a
    // time would start afresh. In longname the line is cap + 5 bytes and is passed over for the
    // next Name. In atcap it is 5 + cap - 6 = cap - 1 bytes, cap with its newline, and still
    // counts. In huge the good Name is given up with the whole entry.
    const struct
    {
        const char *id;
        QByteArray entry;
        std::optional<QString> name;
    } cases[] = {
        // A comment whose tail, read as a line of its own, would be a name.
        {"spoof", "[Desktop Entry]\nComment=" + QByteArray(cap - 9, 'x') + "Name=Evil\nName=Real\n", QStringLiteral("Real")},
        {"spoof2", "[Desktop Entry]\nComment=" + QByteArray(3 * cap, 'x') + "Name=Evil\nName=Real\n", QStringLiteral("Real")},
        {"longname", "[Desktop Entry]\nName=" + QByteArray(cap, 'n') + "\nName=Short\n", QStringLiteral("Short")},
        {"atcap", "[Desktop Entry]\nName=" + QByteArray(cap - 6, 'n') + "\n", QString(cap - 6, QLatin1Char('n'))},
        {"huge", "[Desktop Entry]\nName=Huge\nComment=" + QByteArray(DesktopApplications::maxEntryBytes, 'c') + "\n", std::nullopt},
    };
    for (const auto &c : cases)
        write(folder + QString::fromLatin1(c.id) + QStringLiteral(".desktop"), c.entry);
    const DesktopApplications apps({dir.path()});
    for (const auto &c : cases)
        EXPECT_EQ(apps.name(QString::fromLatin1(c.id)), c.name) << c.id;
}

TEST(CameraUsage, AVideoDeviceHeldByAnotherProcess)
{
    QTemporaryDir dir;
    const QString proc = dir.path();
    // Makes a symbolic link to target, as /proc shows an open file. The links pile up in one tree,
    // so our own video link is checked before process 201 gets one.
    auto fd = [&](const QString &pid, const QString &n, const QString &target) {
        QDir().mkpath(proc + QStringLiteral("/%1/fd").arg(pid));
        ASSERT_TRUE(QFile::link(target, proc + QStringLiteral("/%1/fd/%2").arg(pid, n)));
    };
    fd(QStringLiteral("200"), QStringLiteral("3"), QStringLiteral("/dev/null"));
    EXPECT_FALSE(CameraUsage::inUseByAnotherProcess(proc));
    fd(QString::number(::getpid()), QStringLiteral("5"), QStringLiteral("/dev/video0"));
    EXPECT_FALSE(CameraUsage::inUseByAnotherProcess(proc)) << "our own use does not count";
    fd(QStringLiteral("201"), QStringLiteral("9"), QStringLiteral("/dev/video2"));
    EXPECT_TRUE(CameraUsage::inUseByAnotherProcess(proc));
}

// On the test sound server: a recording stream of another process is listed
// with the properties the server keeps for it, and its start and end are
// announced.
TEST(MicrophoneClients, ListsOtherProcessesRecordingStreamsOnTheSoundServer)
{
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
        GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
    const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
    if (pacat.isEmpty())
        GTEST_SKIP() << "pacat (pulseaudio-utils) is not installed";
    QTemporaryDir dir;
    // A copy, so the server sees the meeting application's executable name.
    const QString zoom = dir.path() + QStringLiteral("/zoom");
    ASSERT_TRUE(QFile::copy(QFileInfo(pacat).canonicalFilePath(), zoom));

    auto clients = MicrophoneClients::pulseAudio();
    QSignalSpy changed(clients.get(), &MicrophoneClients::changed);
    clients->startWatching();

    QProcess meeting;
    // The recorded audio goes to standard output; QProcess would otherwise gather it in memory.
    meeting.setStandardOutputFile(QProcess::nullDevice());
    meeting.start(zoom, {QStringLiteral("--record"), QStringLiteral("--client-name=ZOOM VoiceEngine"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"), QStringLiteral("--channels=1")});
    ASSERT_TRUE(meeting.waitForStarted());
    // Other tests may record on the same server: look for this process's stream.
    const qint64 pid = meeting.processId();
    auto ours = [&]() -> std::optional<MicrophoneClient> {
        for (const MicrophoneClient &c : clients->clients())
            if (c.pid == pid)
                return c;
        return std::nullopt;
    };
    std::optional<MicrophoneClient> seen;
    QDeadlineTimer deadline(20'000);
    while (!seen && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        seen = ours();
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->binary, QStringLiteral("zoom"));
    EXPECT_EQ(seen->appName, QStringLiteral("ZOOM VoiceEngine"));
    // The spy's wait only sees signals that come after it is called, so one that arrived while
    // pumping is looked for first.
    EXPECT_TRUE(changed.count() > 0 || changed.wait(5'000));

    const int before = changed.count();
    meeting.kill();
    meeting.waitForFinished();
    deadline.setRemainingTime(20'000);
    while (ours() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(ours());
    EXPECT_TRUE(changed.count() > before || changed.wait(5'000));
    clients->stopWatching();
}

#include "DictationFakes.h"
#include "FliteSpeech.h"
#include "DictationFakes.h"

#include "Dictation/DictationController.h"
#include "Foundation/UserDefaults.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Dictation/X11KeyEventSource.h"
#include "Platform/Dictation/X11TextInserter.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "X11TestSupport.h" // last: Xlib defines macros

using namespace std::chrono_literals;
using Phase = DictationController::Phase;

namespace {

template <typename Predicate>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit = 30s, PasteTargetWindow *window = nullptr)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window)
            window->poll();
    }
    return true;
}

class X11DictationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!server.isRunning())
            GTEST_SKIP() << "no Xvfb on this machine: the X11 hold key and paste cannot be tried";
    }
    PrivateXServer server;
};

TEST_F(X11DictationTest, RawKeyEventsReportTheHoldKeyAndEscape)
{
    X11KeyEventSource source(QStringLiteral("Control_R"), server.display());
    QList<bool> holds;
    int escapes = 0;
    source.onHoldKey = [&](bool down) { holds << down; };
    source.onEscape = [&] { ++escapes; };
    ASSERT_TRUE(source.start());
    ASSERT_TRUE(server.xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")}));
    ASSERT_TRUE(pumpUntil([&] { return holds.size() == 1; }));
    source.setWatchesEscape(true);
    ASSERT_TRUE(server.xdotool({QStringLiteral("keydown"), QStringLiteral("Escape")}));
    ASSERT_TRUE(server.xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")}));
    ASSERT_TRUE(pumpUntil([&] { return escapes == 1; }));
    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("Shift_L")})); // another key: ignored
    ASSERT_TRUE(server.xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}));
    ASSERT_TRUE(pumpUntil([&] { return holds.size() == 2; }));
    EXPECT_EQ(holds, (QList<bool>{true, false}));
    EXPECT_EQ(escapes, 1);
}

TEST_F(X11DictationTest, PasteReachesTheFocusedWindowThroughTheClipboard)
{
    PasteTargetWindow window(server.display());
    ASSERT_TRUE(window.isOpen());
    X11TextInserter inserter(server.display());
    const auto front = inserter.frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->identifier, QStringLiteral("velmoratesteditor"));
    EXPECT_EQ(front->name, QStringLiteral("VelmoraTestEditor"));
    EXPECT_FALSE(front->isThisProcess);
    ASSERT_TRUE(inserter.canSendKeystrokes());
    inserter.setClipboardText(QString::fromUtf8("Caf\u00e9 at 5 PM \u2022 ok"));
    ASSERT_TRUE(inserter.sendPasteKeystroke());
    ASSERT_TRUE(pumpUntil([&] { return !window.pasted.isEmpty(); }, 20s, &window));
    EXPECT_EQ(window.pasted, QString::fromUtf8("Caf\u00e9 at 5 PM \u2022 ok"));
    EXPECT_FALSE(window.withShift);

    // With Left Ctrl as the hold key the paste uses the other Ctrl, so the
    // hold-key monitor never sees a press of its own.
    X11KeyEventSource leftCtrl(QStringLiteral("Control_L"), server.display());
    int holds = 0, escapes = 0;
    leftCtrl.onHoldKey = [&](bool) { ++holds; };
    leftCtrl.onEscape = [&] { ++escapes; };
    leftCtrl.setWatchesEscape(true);
    ASSERT_TRUE(leftCtrl.start());
    X11TextInserter leftInserter(server.display(), QStringLiteral("Control_L"));
    window.pasted.clear();
    leftInserter.setClipboardText(QStringLiteral("left"));
    ASSERT_TRUE(leftInserter.sendPasteKeystroke());
    ASSERT_TRUE(pumpUntil([&] { return window.pasted == QLatin1String("left"); }, 20s, &window));
    // Events come in order: once this Escape is seen, the paste's keys were too.
    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(pumpUntil([&] { return escapes == 1; }));
    EXPECT_EQ(holds, 0);

    // A terminal pastes with Ctrl+Shift+V.
    PasteTargetWindow terminal(server.display(), "XTerm");
    ASSERT_TRUE(terminal.isOpen());
    ASSERT_TRUE(inserter.sendPasteKeystroke());
    ASSERT_TRUE(pumpUntil([&] { return terminal.pasteKeystrokes == 1; }, 20s, &terminal));
    EXPECT_TRUE(terminal.withShift);
}

void writeWav(const QString &path, const std::vector<std::int16_t> &samples)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = quint32(samples.size() * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(16000) << quint32(32000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (std::int16_t s : samples)
        out << s;
}

// The whole road: the hold key on the X server, flite's voice into the test
// sound server's microphone, pocketsphinx, the clipboard and the paste
// keystroke into a focused window.
TEST_F(X11DictationTest, ADictationFromTheMicrophoneArrivesInTheFocusedWindow)
{
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
        GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
    const QString model = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR_FOR_TEST);
    if (!PocketSphinxRecognizer::missingFiles(model).isEmpty())
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
    const auto speech = FliteSpeech::speak(QStringLiteral("slt"), QStringLiteral("please call the office tomorrow morning"));
    if (!speech)
        GTEST_SKIP() << "flite is not available";
    TempDir temp;
    const QString wav = temp.filePath(QStringLiteral("speech.wav"));
    writeWav(wav, *speech);

    PasteTargetWindow window(server.display());
    ASSERT_TRUE(window.isOpen());
    UserDefaults defaults(temp.filePath(QStringLiteral("defaults.ini")));
    PermissionsManager::Probes probes;
    probes.microphone = [] { return true; };
    PermissionsManager permissions(probes);

    DictationController::Dependencies deps;
    deps.audio = &AudioBackend::system();
    deps.defaults = &defaults;
    deps.recognizer = PocketSphinxRecognizer::factory();
    const QByteArray display = server.display();
    deps.makeKeySource = [display] { return std::make_unique<X11KeyEventSource>(QStringLiteral("Control_R"), display); };
    auto inserter = std::make_shared<X11TextInserter>(display);
    deps.inserter = inserter;
    DictationController controller(std::move(deps));
    controller.setModelFolder(model);
    controller.setRecordingIdleCheck([] { return true; });
    controller.setPermissions(&permissions);
    controller.enable();

    ASSERT_TRUE(server.xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")}));
    ASSERT_TRUE(pumpUntil([&] { return controller.phase() == Phase::listening; }));
    QProcess play;
    play.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("micsink"), wav});
    ASSERT_TRUE(pumpUntil([&] { return play.state() == QProcess::NotRunning; }, 60s));
    ASSERT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    // The last words reach the recogniser before the key comes up.
    ASSERT_TRUE(pumpUntil([&] { return controller.livePartial().contains(QStringLiteral("morning"), Qt::CaseInsensitive); }, 90s))
        << controller.livePartial().toStdString();
    ASSERT_TRUE(server.xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}));

    ASSERT_TRUE(pumpUntil([&] { return !window.pasted.isEmpty(); }, 60s, &window)) << int(controller.phase());
    EXPECT_EQ(controller.phase(), Phase::done);
    EXPECT_TRUE(controller.autoPasted());
    EXPECT_EQ(window.pasted, controller.doneText());
    EXPECT_EQ(inserter->clipboardText(), controller.doneText());
    const QString text = window.pasted.toLower();
    int heard = 0;
    for (const char *word : {"call", "office", "tomorrow", "morning"})
        heard += text.contains(QLatin1String(word)) ? 1 : 0;
    EXPECT_GE(heard, 3) << window.pasted.toStdString();
}

} // namespace

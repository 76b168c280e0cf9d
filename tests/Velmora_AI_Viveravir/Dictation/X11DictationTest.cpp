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
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "X11TestSupport.h" // last: Xlib defines macros

using namespace std::chrono_literals;
using Phase = DictationController::Phase;

namespace {

using Waiting::pumpUntil;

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
    const QString text = QString::fromUtf8("Caf\u00e9 at 5 PM \u2022 ok");
    inserter.setClipboardText(text);
    ASSERT_TRUE(inserter.paste(text, *front));
    ASSERT_TRUE(pumpUntil([&] { return !window.pasted.isEmpty(); }, 20s, [&] { window.poll(); }));
    EXPECT_EQ(window.pasted, text);
    EXPECT_EQ(window.chords, QStringList{QStringLiteral("ctrl+v")});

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
    ASSERT_TRUE(leftInserter.paste(QStringLiteral("left"), *front));
    ASSERT_TRUE(pumpUntil([&] { return window.pasted == QLatin1String("left"); }, 20s, [&] { window.poll(); }));
    // Events come in order: once this Escape is seen, the paste's keys were too.
    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(pumpUntil([&] { return escapes == 1; }));
    EXPECT_EQ(holds, 0);
}

// Each kind of window gets the chord it pastes with; the xterm family's
// Shift+Insert reads the primary selection, which holds the text too.
TEST_F(X11DictationTest, EachWindowClassGetsThePasteChordItUnderstands)
{
    struct Case
    {
        const char *className;
        const char *chord;
    };
    const Case cases[] = {
        {"Gedit", "ctrl+v"},
        {"kitty", "ctrl+shift+v"},
        {"Gnome-terminal", "ctrl+shift+v"},
        {"XTerm", "shift+insert"},
        {"URxvt", "shift+insert"},
    };
    X11TextInserter inserter(server.display());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        PasteTargetWindow window(server.display(), c.className);
        ASSERT_TRUE(window.isOpen());
        const auto front = inserter.frontmostApplication();
        ASSERT_TRUE(front);
        const QString text = QStringLiteral("dictated into ") + QLatin1String(c.className);
        inserter.setClipboardText(text);
        EXPECT_EQ(inserter.clipboardText(), text);
        EXPECT_EQ(inserter.primarySelectionText(), text);
        ASSERT_TRUE(inserter.paste(text, *front));
        ASSERT_TRUE(pumpUntil([&] { return window.pasted == text; }, 20s, [&] { window.poll(); })) << window.pasted.toStdString();
        EXPECT_EQ(window.chords, QStringList{QLatin1String(c.chord)});
    }
}

// What dictation pastes into when nothing, or nothing named, has the focus:
// no application, so the text is only copied.
TEST_F(X11DictationTest, NoFocusedWindowOrOneWithoutAClassNamesNoApplication)
{
    X11TextInserter inserter(server.display());
    Display *display = XOpenDisplay(server.display().constData());
    ASSERT_TRUE(display);
    const auto focusNothing = [&] {
        XSetInputFocus(display, 0L /* no window */, RevertToParent, CurrentTime);
        XSync(display, False);
    };
    focusNothing();
    EXPECT_FALSE(inserter.frontmostApplication()) << "no window has the focus";

    PasteTargetWindow unnamed(server.display(), nullptr);
    ASSERT_TRUE(unnamed.isOpen());
    EXPECT_FALSE(inserter.frontmostApplication()) << "the focused window names no class";

    // Focus on the pointer's window: the keys go to the classed window under it.
    PasteTargetWindow named(server.display(), "Gedit");
    ASSERT_TRUE(named.isOpen());
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XWarpPointer(display, 0L, named.window(), 0, 0, 0, 0, 20, 20);
    XSync(display, False);
    const auto underPointer = inserter.frontmostApplication();
    ASSERT_TRUE(underPointer);
    EXPECT_EQ(underPointer->identifier, QStringLiteral("gedit"));
    XWarpPointer(display, 0L, DefaultRootWindow(display), 0, 0, 0, 0, 1270, 790);
    XSync(display, False);
    EXPECT_FALSE(inserter.frontmostApplication()) << "the pointer is over no window";
    XCloseDisplay(display);
}

// A real xterm, whose shell reads the terminal raw into a file: what it gets
// is exactly the dictated text, not a literal ^V. It pastes the primary
// selection on Shift+Insert; on a keyboard without Insert the text is typed.
TEST_F(X11DictationTest, AnXtermGetsTheTextByShiftInsertOrByTyping)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        GTEST_SKIP() << "xterm is not installed (scripts/setup installs it)";
    struct Case
    {
        const char *name;
        bool removeInsertKey;
    };
    const QString text = QString::fromUtf8("Caf\u00e9 at 5:30 PM \u2022 Ok?");
    for (const Case c : {Case{"Shift+Insert pastes the primary selection", false}, Case{"typed key by key", true}}) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        Xterm xterm(server, temp.filePath(QStringLiteral("received")));
        ASSERT_TRUE(xterm.start()) << "xterm did not come up";
        if (c.removeInsertKey) {
            ASSERT_TRUE(removeKeysym(server.display(), XK_Insert));
        }
        X11TextInserter inserter(server.display());
        const auto front = inserter.frontmostApplication();
        ASSERT_TRUE(front);
        EXPECT_EQ(front->identifier, QStringLiteral("xterm"));
        inserter.setClipboardText(text);
        ASSERT_TRUE(inserter.paste(text, *front));
        EXPECT_TRUE(pumpUntil([&] { return xterm.received() == text; }, 20s))
            << xterm.received().toStdString();
    }
}

// The application's own notes field, on a real X server: the dictation's
// text goes straight in (no keystroke to ourselves), and the field goes on
// taking and showing what is typed after it.
TEST_F(X11DictationTest, TheNotesFieldTakesTheTextAndGoesOnShowingWhatIsTyped)
{
    NotesFieldProbe probe(server);
    ASSERT_TRUE(probe.start()) << probe.errors().toStdString();
    Display *display = XOpenDisplay(server.display().constData());
    ASSERT_TRUE(display);
    const auto looks = [&] { return windowPixels(display, probe.window()); };
    const auto typeKeys = [&](const char *keys) {
        return server.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QLatin1String(keys)});
    };

    ASSERT_TRUE(typeKeys("ab "));
    ASSERT_TRUE(pumpUntil([&] { return probe.text() == QLatin1String("ab "); }, 20s)) << probe.text().toStdString();
    QByteArray before = looks();

    const QString dictated = QString::fromUtf8("Caf\u00e9 \u2022 ok");
    EXPECT_EQ(probe.insert(dictated), QByteArray("inserted 1 this"));
    EXPECT_TRUE(pumpUntil([&] { return probe.text() == QLatin1String("ab ") + dictated; }, 20s))
        << probe.text().toStdString();
    EXPECT_TRUE(pumpUntil([&] { return looks() != before; }, 20s)) << "the inserted text is drawn";

    // Typing after the dictation is stored and drawn, and the dictated text
    // is on the clipboard for the field's own paste: read in the process,
    // not asked of the X server from the thread that would have to answer.
    for (const char *keys : {"z", "ctrl+v", "yx"}) {
        before = looks();
        const bool paste = QLatin1String(keys) == QLatin1String("ctrl+v");
        const QString expected = probe.text() + (paste ? dictated : QLatin1String(keys));
        ASSERT_TRUE(paste ? server.xdotool({QStringLiteral("key"), QLatin1String(keys)}) : typeKeys(keys));
        EXPECT_TRUE(pumpUntil([&] { return probe.text() == expected; }, 20s)) << probe.text().toStdString();
        EXPECT_TRUE(pumpUntil([&] { return looks() != before; }, 20s)) << "what is typed is drawn: " << keys;
    }
    XCloseDisplay(display);

    // From the application into an xterm: the application's clipboard
    // serves the primary selection the xterm pastes.
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        return;
    TempDir temp;
    Xterm xterm(server, temp.filePath(QStringLiteral("received")));
    ASSERT_TRUE(xterm.start());
    EXPECT_EQ(probe.insert(QStringLiteral("from the notes app")), QByteArray("inserted 1 other"));
    EXPECT_TRUE(pumpUntil([&] { return xterm.received() == QLatin1String("from the notes app"); }, 20s))
        << xterm.received().toStdString();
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
    PermissionsManager permissions(microphoneProbes());

    DictationController::Dependencies deps;
    deps.audio = &AudioBackend::system();
    deps.defaults = &defaults;
    deps.recognizer = PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::atPauses); // as the application
    const QByteArray display = server.display();
    deps.makeKeySource = [display] { return std::make_unique<X11KeyEventSource>(QStringLiteral("Control_R"), display); };
    auto inserter = std::make_shared<X11TextInserter>(display);
    deps.inserter = inserter;
    DictationController controller(std::move(deps));
    readyForDictation(controller, model, permissions);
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

    ASSERT_TRUE(pumpUntil([&] { return !window.pasted.isEmpty(); }, 60s, [&] { window.poll(); })) << int(controller.phase());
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

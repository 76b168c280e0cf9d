/*
 * Checks the quick-access panel at several depths: its geometry through the controller, note
 * saving against a real store, and panel states through the view model alone. The controller tests
 * pass in callbacks and a window factory, keep a raw pointer to the fake window that the
 * controller then owns, and read results from it and from the reported events. Text goes from the
 * view model through the controller to the store, whose saves finish later, so those tests run the
 * event loop until the note count or the error text changes. The view-model tests put a note sink
 * and mocks in place of the controller and the recorder, and the last test uses real download
 * state over a temporary folder.
 */
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "NoteData/Sqlite.h"
#include "QuickAccess/FloatingFrames.h"
#include "QuickAccess/QuickAccessPanelController.h"
#include "QuickAccess/QuickAccessViewModel.h"
#include "QuickAccess/WaveformBars.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "support/TempDir.h"
#include "support/TinyModelDownloads.h"

#include "Mocks/MockDownloadProgress.h"
#include "Mocks/MockRecordingSurface.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using PanelState = QuickAccessViewModel::PanelState;
using Status = RecordingState::Status;
using Screen = QuickAccessPanelController::Screen;

namespace {

// Keeps the frame and visibility in memory, so the tests can read what the controller asked for
// without a real window on a display.
class FakeWindow : public QuickAccessWindow
{
public:
    QRect frame() const override { return m_frame; }
    void setFrame(const QRect &frame) override { m_frame = frame; }
    void present() override { m_visible = true; ++presented; }
    void orderOut() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    // Counts calls to present(), also when the window is already visible, so a needless second
    // present would show up in a test.
    int presented = 0;

private:
    QRect m_frame;
    bool m_visible = false;
};

TEST(FloatingFrames, BottomLeftOriginRoundTrips)
{
    // A 200 × 100 frame 40 above the bottom of a 900-high primary screen.
    const QRectF bl(100, 40, 200, 100);
    // The flipped top is 900 - 40 - 100 = 760: screen height less the bottom offset less the
    // frame's own height. x and the size stay as they are.
    EXPECT_EQ(FloatingFrames::toQt(bl, 900), QRectF(100, 760, 200, 100));
    // With the same screen height the flip undoes itself, which is what lets frames pass between
    // the two systems without drifting.
    EXPECT_EQ(FloatingFrames::fromQt(FloatingFrames::toQt(bl, 900), 900), bl);
}

// Follows one controller through show, resize, dismiss and a second show on another display, so
// later numbers depend on the height left by earlier steps.
TEST(QuickAccessFrame, BottomCentreOfTheScreenUnderThePointer)
{
    // The visible area ends at 28 + 832 = 860, which is the edge the panel's bottom is measured
    // from.
    const Screen primary{{0, 0, 1440, 900}, {0, 28, 1440, 832}}; // a top bar of 28, a dock of 40
    // Sits to the right of the primary and starts 200 above it, so its bottom edge is at -200 +
    // 1080 = 880. Unequal tops catch code that assumes screens begin at y = 0.
    const Screen second{{1440, -200, 1920, 1080}, {1440, -200, 1920, 1080}};
    QList<QString> events;
    // The controller's pointer callback captures this by reference, so assigning to it moves the
    // pointer for the next show().
    QPoint pointer(200, 300);
    FakeWindow *window = nullptr;
    QuickAccessPanelController c({nullptr, nullptr, nullptr, nullptr,
                                  [&](const QString &e, const QVariantMap &p) {
                                      // Takes the first property in key order, so an event checked
                                      // here must carry at least one: begin() of an empty map has
                                      // no value to read.
                                      events << e + QLatin1Char(' ') + p.begin().value().toString();
                                  },
                                  {}, [&] { return pointer; }, [&] { return QList<Screen>{primary, second}; },
                                  [&](QuickAccessViewModel &) {
                                      // The raw pointer is taken before ownership moves to the
                                      // controller. It stays usable only as long as the controller
                                      // keeps the window.
                                      auto w = std::make_unique<FakeWindow>();
                                      window = w.get();
                                      return std::unique_ptr<QuickAccessWindow>(std::move(w));
                                  },
                                  {}});
    c.attach();

    c.show();
    // An ASSERT, not an EXPECT, because the lines below dereference the pointer.
    ASSERT_TRUE(window);
    // Centred: 720 - 306; the bottom edge 8 below the visible area (860 + 8).
    EXPECT_EQ(window->frame(), QRect(414, 868 - 236, 612, 236));
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(events, QStringList{QStringLiteral("Dranivo Quick Access Opened hotkey")});

    // Resizing keeps the bottom edge and stops at 324 and 236.
    c.viewModel()->resizeBegan();
    // 236 + 200 would be 436, so the height stops at 324. The top moves up to 868 - 324 while the
    // bottom stays at 868.
    c.viewModel()->resizeChanged(200);
    EXPECT_EQ(window->frame(), QRect(414, 868 - 324, 612, 324));
    c.viewModel()->resizeChanged(-500);
    EXPECT_EQ(window->frame().height(), 236);
    // A new drag measures from the height the last one ended with: 236 + 50 = 286, inside the
    // limits.
    c.viewModel()->resizeBegan();
    c.viewModel()->resizeChanged(50);
    EXPECT_EQ(window->frame().height(), 286);

    c.dismiss(QStringLiteral("hotkey"));
    EXPECT_FALSE(c.isVisible());
    // On the second display, with the height it had.
    pointer = QPoint(2000, 0);
    c.show();
    // Centred on the second screen: 1440 + 1920 / 2 - 612 / 2 = 2094. The bottom is again 8 below
    // the visible area, at 888, so the top is 888 - 286 = 602.
    EXPECT_EQ(window->frame(), QRect(1440 + 960 - 306, 880 + 8 - 286, 612, 286));
    c.viewModel()->dismiss(); // Escape
    // The view model's dismiss has to reach the controller, which reports "esc" as the reason,
    // unlike the "hotkey" passed in directly above.
    EXPECT_EQ(events.last(), QStringLiteral("Dranivo Quick Access Dismissed esc"));
    // One present for each show(); resizing and dismissing must not add to it.
    EXPECT_EQ(window->presented, 2);

    // No screen under the pointer: the primary one.
    pointer = QPoint(-5000, -5000);
    // A requested height of 10 is raised to the minimum of 236 before the top is worked out, hence
    // 868 - 236 and not 868 - 10.
    EXPECT_EQ(c.panelFrame(10).topLeft(), QPoint(414, 868 - 236));
}

class QuickNoteTest : public TempDirTest
{
};

// Runs a note from the Return key to the database, then calls the controller directly to show that
// it makes its own check for blank text.
TEST_F(QuickNoteTest, ReturnSavesAQuickNoteIntoTheStore)
{
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    QDir().mkpath(tempFile(QStringLiteral("data")));
    NotesStore store(NotesStore::Locations{tempFile(QStringLiteral("data")), tempFile(QStringLiteral("Trash"))},
                     defaults);
    QVariantList saved;
    FakeWindow *window = nullptr;
    QuickAccessPanelController c({nullptr, &store, nullptr, nullptr,
                                  [&](const QString &e, const QVariantMap &p) {
                                      // Other events, such as the one for opening the panel, go
                                      // through the same callback and must not count as saves.
                                      if (e == QLatin1String("Dranivo Quick Note Saved"))
                                          saved << p.value(QStringLiteral("length"));
                                  },
                                  {}, [] { return QPoint(10, 10); },
                                  [] { return QList<Screen>{{{0, 0, 800, 600}, {0, 0, 800, 600}}}; },
                                  [&](QuickAccessViewModel &) {
                                      auto w = std::make_unique<FakeWindow>();
                                      window = w.get();
                                      return std::unique_ptr<QuickAccessWindow>(std::move(w));
                                  },
                                  {}});
    c.show();
    QuickAccessViewModel &view = *c.viewModel();
    // Counts are compared with this baseline, so the test does not depend on the store starting
    // out empty.
    const int before = int(store.notes().size());

    // Blank text: nothing is saved and the text stays.
    view.setText(QStringLiteral("  \n "));
    // True means the field took the key. Although nothing is saved, the editor must not add a line
    // break either.
    EXPECT_TRUE(view.returnPressed(false, false));
    EXPECT_EQ(store.notes().size(), before);
    EXPECT_EQ(view.text(), QStringLiteral("  \n "));
    EXPECT_FALSE(view.returnPressed(true, false)) << "Shift+Return types a line break";

    view.setText(QStringLiteral(" buy milk "));
    // The counter shows the text as typed: 8 characters of "buy milk" and a space at each end make
    // 10.
    EXPECT_EQ(view.characterCountText(), QStringLiteral("10 characters"));
    EXPECT_TRUE(view.returnPressed(false, false));
    // The save finishes after returnPressed() has come back, so the event loop has to run before
    // the note is listed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.notes().size() == before + 1; }, 30'000));
    EXPECT_TRUE(view.text().isEmpty());
    // The reported length is that of the trimmed note, 3 + 1 + 4 = 8, not the 10 shown while
    // typing.
    EXPECT_EQ(saved, QVariantList{8});
    EXPECT_FALSE(window->isVisible()) << "saving hides the panel";

    // Straight through the controller: white space creates nothing, sends
    // nothing, and still hides.
    c.show();
    // Bypasses the view model, whose own check would have stopped blank text before it got here.
    c.saveQuickNote(QStringLiteral("   "));
    EXPECT_EQ(store.notes().size(), before + 1);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_FALSE(window->isVisible());
}

// A shown quick-access panel over a notes store in `folder` whose
// connection waits `busyTimeoutMs` for a lock held elsewhere; it counts the
// saves the panel reports.
struct LockedStorePanel
{
    // The callbacks capture `this`, so the struct must stay where it was built: a copy or move
    // would leave them writing to the old object.
    LockedStorePanel(const QDir &folder, int busyTimeoutMs)
        : defaults(folder.filePath(QStringLiteral("defaults.ini"))),
          store(locations(folder, busyTimeoutMs), defaults),
          controller({nullptr, &store, nullptr, nullptr,
                      [this](const QString &e, const QVariantMap &) { saved += e == QLatin1String("Dranivo Quick Note Saved"); },
                      {}, [] { return QPoint(10, 10); },
                      [] { return QList<Screen>{{{0, 0, 800, 600}, {0, 0, 800, 600}}}; },
                      [this](QuickAccessViewModel &) {
                          auto w = std::make_unique<FakeWindow>();
                          window = w.get();
                          return std::unique_ptr<QuickAccessWindow>(std::move(w));
                      },
                      {}})
    {
        controller.show();
    }
    // Static because it runs in the initialiser list, before the store exists. It makes the data
    // folder first and then returns the locations that point into it.
    static NotesStore::Locations locations(const QDir &folder, int busyTimeoutMs)
    {
        folder.mkpath(QStringLiteral("data"));
        NotesStore::Locations l{folder.filePath(QStringLiteral("data")), folder.filePath(QStringLiteral("Trash"))};
        // How long a write waits for a lock before it fails. The tests choose a tiny value to
        // force a failure and a huge one to force a wait.
        l.databaseBusyTimeoutMs = busyTimeoutMs;
        return l;
    }
    QuickAccessViewModel &view() { return *controller.viewModel(); }

    // Members are built in this order and destroyed in reverse. The store needs the defaults, and
    // the controller uses the store, so it comes last and goes first. `saved` and `window` precede
    // it too, because its callbacks write to them and a later initialiser would wipe what they
    // wrote.
    UserDefaults defaults;
    NotesStore store;
    int saved = 0;
    FakeWindow *window = nullptr;
    QuickAccessPanelController controller;
};

TEST_F(QuickNoteTest, AFailedSaveKeepsThePanelWithItsTextAndSaysWhy)
{
    // A timeout of 1 ms makes the save fail almost at once while the lock below is held.
    LockedStorePanel panel(QDir(tempPath()), 1);
    NotesStore &store = panel.store;
    // References, not copies, so the later checks see what the callbacks have changed in the
    // meantime.
    const int &saved = panel.saved;
    FakeWindow *&window = panel.window;
    QuickAccessViewModel &view = panel.view();
    const int before = int(store.notes().size());

    // Another program holds the database's write lock.
    auto lock = SqliteConnection::open(tempFile(QStringLiteral("data/notes.sqlite")));
    ASSERT_TRUE(lock.ok());
    // EXCLUSIVE takes the lock right away. A plain BEGIN would wait for the first statement and
    // leave the database open to the store's write.
    ASSERT_TRUE(lock.value()->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok());
    view.setText(QStringLiteral("buy milk"));
    // The key counts as handled even though the save will fail: the outcome is not known yet when
    // this returns.
    EXPECT_TRUE(view.returnPressed(false, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.saveError().isEmpty(); }, 30'000));
    EXPECT_EQ(store.notes().size(), before);
    EXPECT_EQ(view.text(), QStringLiteral("buy milk"));
    // Only the fixed start is checked, since the reason after it depends on the error underneath.
    EXPECT_TRUE(view.saveError().startsWith(QStringLiteral("The note could not be saved: "))) << view.saveError().toStdString();
    EXPECT_TRUE(window->isVisible()) << "the panel comes back with the text";
    // The saved event stands for a note that reached the database, so a failed attempt must not
    // send it.
    EXPECT_EQ(saved, 0);

    // Ends the empty transaction and frees the lock. The text is still in the field, so pressing
    // Return again is the whole retry.
    ASSERT_TRUE(lock.value()->execute(QStringLiteral("COMMIT")).ok());
    EXPECT_TRUE(view.returnPressed(false, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.notes().size() == before + 1; }, 30'000));
    EXPECT_TRUE(view.text().isEmpty());
    EXPECT_TRUE(view.saveError().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved, 1);
}

// While another program holds the database's write lock, Return hands the
// note over and the panel goes at once: the wait for the lock is the
// store's worker's, never the caller's. With a lock held for longer than the
// test could wait, a save on the calling thread would still be blocked here.
TEST_F(QuickNoteTest, ALockHeldElsewhereNeverHoldsUpThePanel)
{
    // 3'600'000 ms is an hour, far beyond the 30 seconds the waits below allow, so the store
    // cannot give up with an error during the test.
    LockedStorePanel panel(QDir(tempPath()), 3'600'000);
    NotesStore &store = panel.store;
    const int &saved = panel.saved;
    FakeWindow *&window = panel.window;
    QuickAccessViewModel &view = panel.view();
    const int before = int(store.notes().size());

    auto lock = SqliteConnection::open(tempFile(QStringLiteral("data/notes.sqlite")));
    ASSERT_TRUE(lock.ok());
    ASSERT_TRUE(lock.value()->execute(QStringLiteral("BEGIN EXCLUSIVE")).ok());
    view.setText(QStringLiteral("call the printer shop"));
    EXPECT_TRUE(view.returnPressed(false, false)); // returns with the lock still held
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(view.text().isEmpty());
    EXPECT_EQ(store.notes().size(), before) << "listed only once the database has it";

    // Releasing the lock lets the waiting save go through without a second Return.
    ASSERT_TRUE(lock.value()->execute(QStringLiteral("COMMIT")).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.notes().size() == before + 1; }, 30'000));
    EXPECT_EQ(store.notes().first().title, QStringLiteral("call the printer shop"));
    // The note can be searched as soon as it is listed; there is no further wait between the two.
    EXPECT_EQ(store.search(QStringLiteral("printer")).size(), 1);
    EXPECT_TRUE(view.saveError().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved, 1);
}

TEST(QuickAccessView, PanelStatesPercentsAndTimes)
{
    struct Case { bool canRecord; bool speechReady; Status status; PanelState state; };
    // Row order shows what wins. Missing permission hides a missing speech model, and a missing
    // model hides even a running recording; the status counts only when both are there.
    const Case cases[] = {
        {false, false, Status::idle, PanelState::permissionsNeeded},
        {true, false, Status::recording, PanelState::downloading},
        {true, true, Status::idle, PanelState::ready},
        {true, true, Status::scheduled, PanelState::ready},
        {true, true, Status::preparing, PanelState::starting},
        {true, true, Status::paused, PanelState::recording},
        {true, true, Status::summarizing, PanelState::summarizing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuickAccessViewModel::panelStateFor(c.canRecord, c.speechReady, 0, c.status), c.state) << int(c.status);

    // The speech model's own progress: the summary model never holds up recording.
    EXPECT_EQ(QuickAccessViewModel::downloadPercentFor(0.42), 42);
    EXPECT_EQ(QuickAccessViewModel::downloadPercentFor(0.004), 0);
    EXPECT_EQ(QuickAccessViewModel::downloadPercentFor(0.005), 1) << "halves away from zero";

    // Minutes are padded only once hours appear: 61 gives 1:01, while 3725 = 3600 + 2 * 60 + 5
    // gives 1:02:05.
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(0), QStringLiteral("0:00"));
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(59), QStringLiteral("0:59"));
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(61), QStringLiteral("1:01"));
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(3725), QStringLiteral("1:02:05"));
    // The last second before the hour and the first one in it, where the format changes from two
    // parts to three.
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(3599), QStringLiteral("59:59"));
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(3600), QStringLiteral("1:00:00"));
    // A negative time is shown as zero instead of with a minus sign.
    EXPECT_EQ(QuickAccessViewModel::elapsedTextFor(-4), QStringLiteral("0:00"));
}

// Every collaborator is null here. With no download progress to consult the panel counts as ready,
// and the actions must do nothing instead of dereferencing a null pointer.
TEST(QuickAccessView, ReadyActionsWithoutCollaborators)
{
    QuickAccessViewModel view(nullptr, nullptr, nullptr, {}, {});
    EXPECT_EQ(view.panelState(), PanelState::ready);
    EXPECT_EQ(view.actionTitle(), QStringLiteral("Record"));
    EXPECT_EQ(view.placeholder(), QStringLiteral("Type a quick note\u2026"));
    view.setText(QStringLiteral("agenda"));
    EXPECT_TRUE(view.returnPressed(false, true)); // Ctrl+Return would record; nothing to record with
    EXPECT_EQ(view.text(), QStringLiteral("agenda"));
    // There is nothing to compare afterwards: the check is that both calls return.
    view.triggerAction();
    view.stop();
}

namespace {
// Stands in for the controller. It keeps each saved text exactly as handed over, and just the
// latest live text.
struct NoteSink final : QuickNoteSink
{
    QStringList saved;
    QString live;
    void setLiveNotes(const QString &text) override { live = text; }
    void saveQuickNote(const QString &text) override { saved << text; }
};
} // namespace

TEST(QuickAccessView, ActsOnTheRecordingSurfaceAndTheNoteSink)
{
    // The mocks and the sink are declared before the view model that points at them, so they
    // outlive it.
    MockRecordingSurface recording;
    MockDownloadProgress downloads;
    downloads.setSummaryProgress(1.0);
    NoteSink notes;
    int stops = 0;
    QuickAccessViewModel::Callbacks cb;
    cb.onStop = [&] { ++stops; };
    QuickAccessViewModel view(&recording, &notes, &downloads, cb, {});

    view.setText(QStringLiteral("agenda"));
    EXPECT_TRUE(view.returnPressed(false, true));
    // The text typed beforehand goes along with the start call as the recording's first notes.
    EXPECT_EQ(recording.calls(), QStringList{QStringLiteral("start quickAccess agenda")});
    EXPECT_EQ(view.panelState(), PanelState::recording);
    EXPECT_TRUE(view.isRecordingActive());

    // Typing while recording edits the recording's notes; Return types a line.
    view.setText(QStringLiteral("agenda, item 2"));
    EXPECT_EQ(notes.live, QStringLiteral("agenda, item 2"));
    // False leaves the key to the editor, since the text now belongs to the recording and must not
    // be filed as a separate note.
    EXPECT_FALSE(view.returnPressed(false, false));
    EXPECT_TRUE(notes.saved.isEmpty());

    view.pauseResume();
    EXPECT_TRUE(view.isPaused());
    view.stop();
    EXPECT_EQ(stops, 1);
    // mid(1) skips the start call checked above. Stopping both calls the surface and runs the
    // onStop callback.
    EXPECT_EQ(recording.calls().mid(1), (QStringList{QStringLiteral("pause quickAccess"), QStringLiteral("stop quickAccess")}));
    EXPECT_EQ(view.panelState(), PanelState::summarizing);

    // Back to idle: the card empties, and Return saves a quick note.
    recording.finish();
    EXPECT_TRUE(view.text().isEmpty());
    view.setText(QStringLiteral(" buy milk "));
    EXPECT_TRUE(view.returnPressed(false, false));
    // The spaces are still there: the view model hands the text over untouched, and the trimming
    // seen in the store test happens further on.
    EXPECT_EQ(notes.saved, QStringList{QStringLiteral(" buy milk ")});

    // The gates: no microphone, then the speech model under way (the
    // summary model's download never holds a recording back).
    view.setCanRecord(false);
    EXPECT_EQ(view.panelState(), PanelState::permissionsNeeded);
    view.setCanRecord(true);
    downloads.setSummaryProgress(0.5);
    EXPECT_EQ(view.panelState(), PanelState::ready);
    // Both downloads now stand at 0.5, so the 50% below does not tell which one is shown; the test
    // over real download state uses different values for that.
    downloads.setTranscriptionProgress(0.5);
    EXPECT_EQ(view.panelState(), PanelState::downloading);
    EXPECT_EQ(view.actionTitle(), QStringLiteral("Models downloading\u2026 50%"));
}

// Return in the note field, by modifiers and phase: whether the field takes
// it (else the editor types a line break), and what it saved or started.
TEST(QuickAccessView, ReturnKeyTable)
{
    enum class At { ready, recording, summarizing, downloading };
    // `handled` is the expected return value, `saved` the number of notes in the sink, and
    // `starts` whether the recording surface got a further call.
    struct Case
    {
        At at;
        bool shift;
        bool ctrl;
        const char *text;
        bool handled;
        int saved;
        bool starts;
    };
    const Case cases[] = {
        {At::ready, false, false, "  ", true, 0, false},      // blank: nothing saved, text stays
        {At::ready, false, false, "word\n", true, 1, false}, // saved as typed, line break and all
        {At::ready, true, false, "word", false, 0, false},    // Shift: a line break
        {At::ready, true, true, "word", false, 0, false},
        {At::ready, false, true, "word", true, 0, true},      // Ctrl: records, keeps the text
        {At::recording, false, false, "word", false, 0, false},
        {At::recording, false, true, "word", false, 0, false},
        {At::summarizing, false, true, "word", true, 0, false},
        {At::downloading, false, true, "word", true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " shift " + std::to_string(c.shift) + " ctrl " + std::to_string(c.ctrl)
                     + " at " + std::to_string(int(c.at)));
        // Everything is built afresh for each row, so calls and saved notes cannot leak from one
        // case into the next.
        MockRecordingSurface recording;
        MockDownloadProgress downloads;
        downloads.setSummaryProgress(1.0);
        if (c.at == At::downloading)
            downloads.setTranscriptionProgress(0.3);
        NoteSink notes;
        QuickAccessViewModel view(&recording, &notes, &downloads, {}, {});
        // Summarizing is reached by way of a recording, so both phases begin with start() and the
        // stop follows below.
        if (c.at == At::recording || c.at == At::summarizing)
            recording.start(RecordingSurface::EntryPoint::quickAccess, QString());
        if (c.at == At::summarizing)
            recording.stop(RecordingSurface::EntryPoint::quickAccess);
        // The setup has already made one call for recording and two for summarizing; only calls
        // beyond these come from the key.
        const int callsBefore = int(recording.calls().size());
        const QString text = QString::fromUtf8(c.text);
        view.setText(text);
        EXPECT_EQ(view.returnPressed(c.shift, c.ctrl), c.handled);
        EXPECT_EQ(int(notes.saved.size()), c.saved);
        EXPECT_EQ(recording.calls().size() > callsBefore, c.starts);
        // The field is emptied only by a save. Where the key was refused or started a recording,
        // the text must still be there.
        EXPECT_EQ(view.text(), c.saved ? QString() : text);
    }
}

TEST(WaveformBars, CountsLevelsAndHeights)
{
    // Even a width of 0 gives one bar, so callers never get a count of zero from it.
    EXPECT_EQ(WaveformBars::barCount(0), 1);
    EXPECT_EQ(WaveformBars::barCount(2.5), 1);
    EXPECT_EQ(WaveformBars::barCount(8), 2);
    EXPECT_EQ(WaveformBars::barCount(100), 18);
    EXPECT_EQ(WaveformBars::levelAt({}, 3), 0) << "no levels is silence";
    // Index 3 lies beyond two levels and still gives a level, 0.2, instead of reading outside the
    // list.
    EXPECT_FLOAT_EQ(WaveformBars::levelAt({0.1f, 0.2f}, 3), 0.2f);
    EXPECT_DOUBLE_EQ(WaveformBars::barHeight(0, false), 3);
    EXPECT_DOUBLE_EQ(WaveformBars::barHeight(1, false), 18);
    // Heights run from 3 to 18, a span of 15. The curve is steep at the quiet end: a level of 0.25
    // already covers 0.8 of the span, 15 * 0.8 + 3 = 15.
    EXPECT_DOUBLE_EQ(WaveformBars::barHeight(0.25, false), 15 * 0.8 + 3);
    // With the flag set the bar stays at the minimum whatever the level; below, a negative level
    // is held at the same minimum.
    EXPECT_DOUBLE_EQ(WaveformBars::barHeight(0.9, true), 3);
    EXPECT_DOUBLE_EQ(WaveformBars::barHeight(-1, false), 3);
}

} // namespace

using QuickAccessModels = TempDirTest;

using TinyModelDownloads::quietServices;

// Over the real download state: the speech model on disk and the summary
// model failed (as offline) leaves the panel ready to record; a failed speech
// model says so instead of showing a percentage that never moves. The
// elapsed-time clock stays off outside a recording.
TEST_F(QuickAccessModels, RecordingWaitsForTheSpeechModelOnly)
{
    using E = ModelDownloadState::Engine;
    using S = ModelDownloadState::EngineStatus;
    const ModelCatalog::Catalog catalog = TinyModelDownloads::catalog();
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    {
        // This block runs with no speech model on disk. Its objects are gone before the model is
        // written and a second state is built over the same folders.
        ModelDownloadState missing(defaults, folders, quietServices());
        ModelDownloadStateProgress missingProgress(missing);
        QuickAccessViewModel model(nullptr, nullptr, &missingProgress, {}, {});
        // The two values differ on purpose: 25% in the title can only be the speech model's,
        // neither the summary's 50 nor an average.
        missing.setProgress(0.25, E::transcription);
        missing.setProgress(0.5, E::summary);
        EXPECT_EQ(model.panelState(), PanelState::downloading);
        EXPECT_EQ(model.actionTitle(), QStringLiteral("Models downloading\u2026 25%"));
        missing.setStatus(S::failed, E::transcription);
        EXPECT_EQ(model.actionTitle(), QStringLiteral("Speech model download failed"));
        // A failed download also disables the action, so the title is a message and not something
        // to press.
        EXPECT_FALSE(model.actionEnabled());
        EXPECT_FALSE(model.elapsedClockRunning());
    }

    ASSERT_TRUE(TinyModelDownloads::writeSpeechModel(folders));
    ModelDownloadState downloads(defaults, folders, quietServices());
    // The new state must find the model on disk by itself, as no progress or status was set for
    // the speech engine.
    ASSERT_TRUE(downloads.transcriptionReady());
    downloads.setStatus(S::failed, E::summary);
    ModelDownloadStateProgress progress(downloads);
    QuickAccessViewModel model(nullptr, nullptr, &progress, {}, {});
    EXPECT_EQ(model.panelState(), PanelState::ready);
    EXPECT_EQ(model.actionTitle(), QStringLiteral("Record"));
    EXPECT_TRUE(model.actionEnabled());
    EXPECT_FALSE(model.elapsedClockRunning());
}

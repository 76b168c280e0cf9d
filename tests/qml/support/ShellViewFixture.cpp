/*
 * Builds the main view's object graph over a temporary folder and lets a test store notes and run
 * a recording on a fake clock. The rig supplies the session's dependencies, and the session,
 * stores, hand-off, view and pages are then built in that order, each from the ones before. Stores
 * and views get the same clock function, so time stands still until something advances the rig's
 * clock. A test starts a recording and then polls until it is reported as running, since the
 * polling itself moves the clock on.
 */
#include "ShellViewFixture.h"

#include "Dashboard/DashboardHost.h"
#include "Foundation/AppInfo.h"
#include "Foundation/DelayScheduler.h"
#include "Dashboard/DashboardPageModel.h"

#include "NoteData/NotesListModel.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/Session.h"
#include "NoteData/UserNameStore.h"
#include "NoteScreen/NotePageHost.h"
#include "Shell/MainViewModel.h"
#include "Shell/MainViewNotePages.h"
#include "Shell/NoteHandoff.h"
#include "Notifications/NotificationSettingsState.h"
#include "support/RecordingFakes.h"

// The fakes the session records from, and its clock.
class RecordingRigForQml
{
public:
    FakeClock clock;
    FakeTelemetry telemetry;
    UserDefaults defaults;
    std::shared_ptr<PuppetScript> me = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> them = std::make_shared<PuppetScript>();
    // Guards the count of recognisers made, which the factories of both sides raise.
    std::mutex madeLock;
    int made = 0;

    explicit RecordingRigForQml(const QString &root) : defaults(root + QStringLiteral("/recording.ini")) {}

    // The result holds raw pointers to the rig's defaults, clock and telemetry, and its recogniser
    // factories capture the rig, so the rig must outlive the session built from it.
    RecordingState::Dependencies dependencies(const QString &sessionsRoot)
    {
        RecordingState::Dependencies deps;
        deps.recorder = std::make_shared<FakeMicrophone>();
        deps.systemCapture = std::make_shared<FakeSystemAudio>();
        // One record is shared by all cancellers this factory makes.
        auto echo = std::make_shared<FakeEchoRecord>();
        deps.makeEchoCanceller = [echo] { return std::make_unique<FakeEchoCanceller>(echo); };
        // Each side's recognisers (a side may hold more than one) from a factory of its own.
        const auto recognizers = [this](std::shared_ptr<PuppetScript> script) {
            // The script is captured by shared pointer, so recognisers of one side play from the
            // same script however many are made.
            return [this, script]() -> std::unique_ptr<StreamingSpeechRecognizer> {
                std::lock_guard guard(madeLock);
                ++made;
                return std::make_unique<PuppetRecognizer>(script);
            };
        };
        deps.makeRecognizer = recognizers(me);
        deps.makeFarEndRecognizer = recognizers(them);
        // The variant could also carry a QString; this factory returns a detector every time.
        deps.makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
            return std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
        };
        deps.speechModelFolder = [] { return QStringLiteral("/models/speech"); };
        deps.sessionsRoot = sessionsRoot;
        deps.defaults = &defaults;
        deps.clock = &clock;
        deps.telemetry = &telemetry;
        return deps;
    }
};

ShellViewFixture::ShellViewFixture(QObject *parent)
    : QObject(parent)
{
    const QString root = m_dir.path();
    // The rig comes first because the session takes pointers into it. It is also declared before
    // the session, so it is destroyed after it.
    m_rig = std::make_unique<RecordingRigForQml>(root);
    m_recording = std::make_unique<RecordingState>(m_rig->dependencies(Session::rootDirectory(root)));
    connect(m_recording.get(), &RecordingState::afterStopFinished, this, [this] { ++m_closings; });
    connect(m_recording.get(), &RecordingState::liveModelsLoaded, this, [this] { m_modelsLoaded = true; });
    // Captures the rig's bare pointer, not the fixture, and is copied into the objects below; they
    // may call it only while the rig lives.
    auto clock = [rig = m_rig.get()] { return rig->clock.now(); };
    // A different file from the rig's recording.ini, so the session's preferences and those of the
    // stores stay apart.
    m_defaults = std::make_unique<UserDefaults>(root + QStringLiteral("/defaults.ini"));
    m_whatsNew = std::make_unique<WhatsNewState>(*m_defaults, AppInfo::main().string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0.0.0")), QString(), std::chrono::seconds(1),
                                                 DelayScheduler::qtTimers(), WhatsNewState::sharedCatalog());
    m_notes = std::make_unique<NotesStore>(NotesStore::Locations{root, root + QStringLiteral("/Trash")}, *m_defaults, clock);
    m_userNames = std::make_unique<UserNameStore>(*m_defaults);
    m_index = std::make_unique<ParticipantsIndex>(root + QStringLiteral("/participants_index.json"), false, clock);
    m_participants = std::make_unique<ParticipantsStore>(*m_userNames, *m_index, root + QStringLiteral("/participants.json"), clock);
    m_notificationSettings = std::make_unique<NotificationSettingsState>(*m_defaults);
    m_handoff = std::make_unique<NoteHandoff>(NoteHandoff::Services{*m_recording, *m_notes, *m_participants, m_calendar,
                                                                    *m_notificationSettings, {}, clock});
    m_handoff->bind();
    m_view = std::make_unique<MainViewModel>(MainViewModel::Services{
        *m_recording, *m_handoff, *m_notes, *m_participants, *m_notificationSettings, m_reminders, m_calendar, m_updateNotice,
        m_shortcuts, m_bus, nullptr, nullptr, [] { return true; }, {}, {}, {}, {}, clock, nullptr});
    m_notePages = makeMainViewNotePages(*m_view, *m_recording, *m_notes, *m_userNames, m_participants.get());
    m_detection = std::make_unique<MeetingDetectionState>(*m_defaults, clock, false);
    m_dashboard = std::make_unique<DashboardHost>(DashboardHost::Services{
        *m_notes, *m_defaults, *m_recording, m_detection.get(), nullptr, root + QStringLiteral("/notes.sqlite"), {}, clock, false,
        [] { return true; }, [] { return true; }, [] { return false; }, nullptr});
}

// Takes down the users before what they use: the pages were made from the view, and the view from
// the hand-off. The remaining members follow in reverse order of declaration.
ShellViewFixture::~ShellViewFixture()
{
    m_notePages.reset();
    m_dashboard.reset();
    m_view.reset();
    m_handoff.reset();
}

NotesListModel *ShellViewFixture::notes() const
{
    return m_notes->notesModel();
}

QString ShellViewFixture::storeNote(const QString &title, const QString &userNotes)
{
    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    // Empty notes leave the optional unset instead of storing an empty string.
    if (!userNotes.isEmpty())
        n.userNotes = userNotes;
    n.savedAt = m_rig->clock.now();
    // The label is worked out with the saving time also passed as the second time, so it does not
    // depend on the real date.
    n.time = NotesStore::timeLabel(n.savedAt, n.savedAt);
    m_notes->insertNoteAtTop(n);
    // The views read the list. The note has no session folder, so the store
    // reports its note.json unwritten, which these views never read.
    static_cast<void>(m_notes->persist(n, NotesStore::allContent));
    return uuidText(n.id);
}

QString ShellViewFixture::storedUserNotes(const QString &noteId) const
{
    // A note without user notes and one with empty notes both give an empty string here.
    return m_notes->loadContent(parseUuid(noteId)).userNotes.value_or(QString());
}

int ShellViewFixture::noteCount() const
{
    return m_notes->noteCount();
}

void ShellViewFixture::prepareNote()
{
    m_recording->prepareBlankNote();
}

void ShellViewFixture::dismissSession()
{
    m_recording->dismissSession();
}

void ShellViewFixture::startRecording()
{
    // Cleared before the start, not after, so that a signal from an earlier session does not count
    // and one sent during the call is kept.
    m_modelsLoaded = false;
    m_recording->startRecording(RecordingState::RecordingEntryPoint::mainWindow);
}

bool ShellViewFixture::recordingStarted()
{
    // Each call made while the session is preparing with its models loaded moves the fake clock by
    // 350; two such calls move it by 700. Before the models are loaded the clock is left alone.
    // The status is read again below, so the call that advances the clock can already return true.
    if (m_recording->status() == RecordingState::Status::preparing && m_modelsLoaded)
        m_rig->clock.advance(350);
    return m_recording->status() == RecordingState::Status::recording;
}

bool ShellViewFixture::closingDone() const
{
    // The count is not reset by a new start, so after one finished closing this stays true for
    // later recordings too.
    return m_closings > 0;
}

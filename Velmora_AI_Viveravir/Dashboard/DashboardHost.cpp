#include "Dashboard/DashboardHost.h"

#include "Dashboard/DashboardPageModel.h"
#include "Dashboard/LiveRecordingClock.h"
#include "Dashboard/NoteSearchEngine.h"
#include "Dashboard/SearchPaletteModel.h"
#include "Foundation/DelayScheduler.h"
#include "NoteData/NotesStore.h"
#include "Recording/RecordingState.h"

#include <QQmlEngine>

namespace {

EmptyDashboardState::Status statusOf(RecordingState::Status s)
{
    using S = RecordingState::Status;
    switch (s) {
    case S::idle: return EmptyDashboardState::Status::idle;
    case S::scheduled: return EmptyDashboardState::Status::scheduled;
    case S::preparing: return EmptyDashboardState::Status::preparing;
    case S::recording: return EmptyDashboardState::Status::recording;
    case S::paused: return EmptyDashboardState::Status::paused;
    case S::summarizing: return EmptyDashboardState::Status::summarizing;
    }
    return EmptyDashboardState::Status::idle;
}

bool transcribing(RecordingState::TranscriptionPhase::Kind kind)
{
    using K = RecordingState::TranscriptionPhase::Kind;
    return kind != K::idle && kind != K::done && kind != K::failed;
}

} // namespace

DashboardHost::DashboardHost(Services services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
    , m_calendar(m_s.calendar ? std::move(m_s.calendar) : std::make_unique<NullDashboardCalendar>())
    , m_engine(std::make_unique<NoteSearchEngine>(m_s.databasePath))
{
    if (!m_s.clock)
        m_s.clock = [] { return QDateTime::currentDateTime(); };
    RecordingState &recording = m_s.recording;
    if (m_s.detection)
        m_detections = std::make_unique<MeetingDetectionStateDetections>(*m_s.detection);
    m_meetingCard = std::make_unique<MeetingDetectedCardModel>(
        m_detections.get(),
        MeetingDetectedCardModel::Recording{
            [&recording] { return recording.status() == RecordingState::Status::idle; },
            [&recording] { recording.startRecording(RecordingState::RecordingEntryPoint::mainWindow); },
            [&recording](const QString &bundleID, const QString &appName) {
                recording.setAutoStopOrigin(RecordingState::AutoStopOrigin{bundleID, appName});
            }});
    m_emptyState = std::make_unique<EmptyDashboardState>(EmptyDashboardState::Inputs{
        m_s.transcriptionReady,
        m_s.canRecord,
        m_s.backgroundDownloadMode,
        [&recording] { return statusOf(recording.status()); },
        [&recording] { recording.startRecording(RecordingState::RecordingEntryPoint::mainWindow); },
        [&recording] { recording.stopRecording(RecordingState::RecordingEntryPoint::mainWindow); },
    });
    connect(&recording, &RecordingState::statusChanged, m_emptyState.get(), &EmptyDashboardState::inputsChanged);
    connect(&recording, &RecordingState::sessionStartedAtChanged, this, &DashboardHost::sessionStartedAtChanged);
}

QDateTime DashboardHost::sessionStartedAt() const
{
    return m_s.recording.sessionStartedAt();
}

DashboardHost::~DashboardHost() = default;

void DashboardHost::gateChanged()
{
    m_emptyState->inputsChanged();
}

DashboardPageModel *DashboardHost::makePage(ToastState *toasts, QObject *owner)
{
    auto *page = new DashboardPageModel(
        DashboardPageModel::Dependencies{m_s.store, m_s.defaults, *m_calendar, toasts, m_s.usage, m_s.clock, m_s.firstLaunch},
        owner);
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    // Cards of the note being transcribed or summarized say so.
    RecordingState &recording = m_s.recording;
    auto processing = [page, &recording] {
        page->notes()->setProcessing(recording.currentNoteId(), recording.summarizingNoteId(),
                                     transcribing(recording.transcriptionPhase().kind));
    };
    connect(&recording, &RecordingState::currentNoteIdChanged, page, processing);
    connect(&recording, &RecordingState::summarizingNoteIdChanged, page, processing);
    connect(&recording, &RecordingState::transcriptionPhaseChanged, page, processing);
    processing();
    page->notes()->setParticipants(m_s.participants);
    return page;
}

LiveRecordingClock *DashboardHost::makeLiveClock(QObject *owner)
{
    auto *clock = new LiveRecordingClock(m_s.clock, m_s.scheduler ? *m_s.scheduler : DelayScheduler::qtTimers(), owner);
    QQmlEngine::setObjectOwnership(clock, QQmlEngine::CppOwnership);
    return clock;
}

SearchPaletteModel *DashboardHost::makePalette(const QString &entryPoint, QObject *owner)
{
    DelayScheduler &scheduler = m_s.scheduler ? *m_s.scheduler : DelayScheduler::qtTimers();
    auto *palette = new SearchPaletteModel(m_s.store, m_engine.get(), scheduler, m_s.usage, entryPoint, owner);
    QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
    return palette;
}

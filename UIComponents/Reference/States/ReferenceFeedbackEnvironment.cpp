/*
 * Supplies the feedback form with notes, recording state and diagnostics, and takes its toasts.
 * Both constructors fill the same guarded pointers, which the reads go through, so the rest of the
 * code need not know who owns the stores. Changes in the notes model are passed on as
 * notesChanged, and the form then reads a new list.
 */
#include "ReferenceFeedbackEnvironment.h"

#include "Design/ToastState.h"
#include "Foundation/DelayScheduler.h"
#include "States/DeveloperSwitches.h"
#include "States/ReferenceNotesStore.h"
#include "States/ReferenceRecordingState.h"

// The owned stores are declared before the pointers to them, so they exist when get() runs. The
// sender's callback looks at m_switches when called, and returns true while none is set.
ReferenceFeedbackEnvironment::ReferenceFeedbackEnvironment(QObject *parent)
    : FeedbackEnvironment(parent)
    , m_ownNotes(std::make_unique<ReferenceNotesStore>())
    , m_ownRecording(std::make_unique<ReferenceRecordingState>())
    , m_notes(m_ownNotes.get())
    , m_recording(m_ownRecording.get())
    , m_sender(sendDelay, [this] { return !(m_switches && m_switches->feedbackForceFailure()); }, DelayScheduler::qtTimers())
{
    follow(*m_ownNotes);
}

// Owns neither store: the caller keeps them, and the guarded pointers turn null if one is
// destroyed first.
ReferenceFeedbackEnvironment::ReferenceFeedbackEnvironment(ReferenceNotesStore &notes, RecordingSurface &recording,
                                                           DelayScheduler &scheduler, QObject *parent)
    : FeedbackEnvironment(parent)
    , m_notes(&notes)
    , m_recording(&recording)
    , m_sender(sendDelay, [this] { return !(m_switches && m_switches->feedbackForceFailure()); }, scheduler)
{
    follow(notes);
}

// Defined here because the unique_ptrs need complete types to delete, and the header only
// forward-declares them.
ReferenceFeedbackEnvironment::~ReferenceFeedbackEnvironment() = default;

// notes() hands out copies, so a list read earlier goes stale when rows change.
void ReferenceFeedbackEnvironment::follow(ReferenceNotesStore &notes)
{
    connect(&notes, &QAbstractItemModel::rowsInserted, this, &FeedbackEnvironment::notesChanged);
    connect(&notes, &QAbstractItemModel::rowsRemoved, this, &FeedbackEnvironment::notesChanged);
    connect(&notes, &QAbstractItemModel::rowsMoved, this, &FeedbackEnvironment::notesChanged);
    connect(&notes, &QAbstractItemModel::dataChanged, this, &FeedbackEnvironment::notesChanged);
    connect(&notes, &QAbstractItemModel::modelReset, this, &FeedbackEnvironment::notesChanged);
}

QString ReferenceFeedbackEnvironment::appVersionText()
{
    return QStringLiteral("Velmora AI Viveravir (UI reference build)");
}

QList<FeedbackNote> ReferenceFeedbackEnvironment::notes() const
{
    QList<FeedbackNote> out;
    // A borrowed store may be gone by now; the list is then empty.
    if (!m_notes)
        return out;
    for (const ReferenceSample::Note &n : m_notes->notes())
        out << FeedbackNote{n.id, n.title, n.time, n.dateGroup, n.summary};
    return out;
}

bool ReferenceFeedbackEnvironment::recordingActive() const
{
    // Paused, preparing and summarising count as not recording.
    return m_recording && m_recording->status() == RecordingSurface::Status::recording;
}

DiagnosticsSnapshot ReferenceFeedbackEnvironment::captureDiagnostics(bool recordingActive) const
{
    DiagnosticsSnapshot d = DiagnosticsSnapshot::capture(recordingActive);
    // Replaces only the version; the other fields stay as captured.
    d.appVersion = appVersionText();
    return d;
}

void ReferenceFeedbackEnvironment::showToast(const Toast &toast)
{
    // With no toast slot set, the toast is dropped.
    if (m_toasts)
        m_toasts->setToast(toast);
}

void ReferenceFeedbackEnvironment::setSwitches(DeveloperSwitches *switches)
{
    if (m_switches == switches)
        return;
    m_switches = switches;
    emit switchesChanged();
}

void ReferenceFeedbackEnvironment::setToasts(ToastState *toasts)
{
    if (m_toasts == toasts)
        return;
    m_toasts = toasts;
    emit toastsChanged();
}

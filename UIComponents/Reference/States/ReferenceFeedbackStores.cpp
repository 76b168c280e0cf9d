/*
 * Gives a feedback form its view of notes, recording, timers and forced failures.
 * environmentOver() wraps the stores in functions that look at their state when called, and turns
 * five kinds of model change into the one notesChanged signal. The class runs its own private
 * stores through that same function, with the failure switch read through m_switches, so the
 * switches can be set or replaced after construction.
 */
#include "ReferenceFeedbackStores.h"

#include "Design/ToastState.h"
#include "Foundation/DelayScheduler.h"
#include "States/DeveloperSwitches.h"
#include "States/ReferenceNotesStore.h"
#include "States/ReferenceSummaries.h"
#include "Mocks/MockRecordingSurface.h"

std::unique_ptr<MockFeedbackEnvironment> ReferenceFeedbackStores::environmentOver(ReferenceNotesStore &notes,
                                                                                 RecordingSurface &recording,
                                                                                 DelayScheduler &scheduler,
                                                                                 std::function<bool()> forceFailure)
{
    // Guarded pointers: once a store is destroyed, the functions below answer with an empty list
    // or "not recording" instead of reading a dead object.
    QPointer<ReferenceNotesStore> notesRef(&notes);
    QPointer<RecordingSurface> recordingRef(&recording);
    MockFeedbackEnvironment::Live live;
    live.notes = [notesRef] {
        QList<FeedbackNote> out;
        if (notesRef)
            for (const ReferenceSample::Note &n : notesRef->notes())
                out << FeedbackNote{n.id, n.title, n.time, n.dateGroup, n.summary};
        return out;
    };
    // Paused, preparing and summarising count as not recording.
    live.recordingActive = [recordingRef] {
        return recordingRef && recordingRef->status() == RecordingSurface::Status::recording;
    };
    // An empty function counts as "do not fail": only a forceFailure that is set and returns true
    // makes this false.
    live.sendSucceeds = [forceFailure = std::move(forceFailure)] { return !(forceFailure && forceFailure()); };
    // Only the address is passed on, so the scheduler must outlive the environment.
    live.scheduler = &scheduler;
    auto environment = std::make_unique<MockFeedbackEnvironment>(std::move(live));
    MockFeedbackEnvironment *env = environment.get();
    // With env as the receiver, Qt drops these connections when either the notes or the
    // environment is destroyed.
    QObject::connect(&notes, &QAbstractItemModel::rowsInserted, env, &FeedbackEnvironment::notesChanged);
    QObject::connect(&notes, &QAbstractItemModel::rowsRemoved, env, &FeedbackEnvironment::notesChanged);
    QObject::connect(&notes, &QAbstractItemModel::rowsMoved, env, &FeedbackEnvironment::notesChanged);
    QObject::connect(&notes, &QAbstractItemModel::dataChanged, env, &FeedbackEnvironment::notesChanged);
    QObject::connect(&notes, &QAbstractItemModel::modelReset, env, &FeedbackEnvironment::notesChanged);
    return environment;
}

ReferenceFeedbackStores::ReferenceFeedbackStores(QObject *parent)
    : QObject(parent)
    , m_notes(std::make_unique<ReferenceNotesStore>())
    , m_recording(std::make_unique<MockRecordingSurface>(
          MockRecordingSurface::Live{nullptr, {}, nullptr, {}, &ReferenceSummaries::sample}))
    , m_environment(environmentOver(*m_notes, *m_recording, DelayScheduler::qtTimers(),
                                    [this] { return m_switches && m_switches->feedbackForceFailure(); }))
{
    connect(m_environment.get(), &MockFeedbackEnvironment::toastSlotChanged, this,
            &ReferenceFeedbackStores::toastsChanged);
}

// Defined here because the unique_ptr members need the complete store types to delete them, and
// the header only declares those.
ReferenceFeedbackStores::~ReferenceFeedbackStores() = default;

void ReferenceFeedbackStores::setSwitches(DeveloperSwitches *switches)
{
    if (m_switches == switches)
        return;
    m_switches = switches;
    emit switchesChanged();
}

void ReferenceFeedbackStores::setToasts(ToastState *toasts)
{
    m_environment->setToastSlot(toasts);
}

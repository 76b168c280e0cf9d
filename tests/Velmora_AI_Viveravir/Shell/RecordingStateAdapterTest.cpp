#include "MimicRecordingState.h"
#include "Placeholders/RecordingStateAdapter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>


TEST(RecordingStateAdapter, PassesFieldsOperationsAndCallbacksThrough)
{
    MimicState state;
    int installs = 0;
    // The adapter receives its way of installing a summary engine from outside. Counting the calls
    // is enough here: the null engine passed at the end still counts as one install.
    RecordingStateAdapter<MimicState> adapter(state, [&](MimicState &, std::shared_ptr<SummarizationEngine>) { ++installs; });
    QSignalSpy status(&adapter, &RecordingStateInterface::statusChanged);

    adapter.startRecording(RecordingStateInterface::RecordingEntryPoint::quickAccess);
    EXPECT_EQ(state.lastEntry, MimicState::RecordingEntryPoint::quickAccess);
    EXPECT_EQ(adapter.status(), RecordingStateInterface::Status::recording);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(adapter.summarizationPhase(), RecordingStateInterface::SummarizationPhase::generating);
    EXPECT_EQ(adapter.calendarEventId(), std::optional<QString>("evt"));
    EXPECT_EQ(adapter.transcriptSegments().size(), 1);

    const QUuid id = QUuid::createUuid();
    adapter.setCreateProcessingNote(&adapter, [id]() -> std::optional<QUuid> { return id; });
    adapter.setParticipantsBlockProvider(&adapter, [](std::optional<QUuid>) { return QString("Ana"); });
    EXPECT_EQ(state.create(), std::optional<QUuid>(id));
    EXPECT_EQ(state.participants(std::nullopt), "Ana");
    adapter.setCurrentNoteId(id);
    EXPECT_EQ(adapter.currentNoteId(), std::optional<QUuid>(id));
    adapter.setSummarizationEngine(nullptr);
    EXPECT_EQ(installs, 1);
}


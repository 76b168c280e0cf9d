/*
 * Takes the feedback form from typing to the toast, with a mock environment in place of a real
 * sender. The form gets its notes and recording status through the environment, builds a
 * submission from its fields, and sends it into a manual scheduler, where it waits until the test
 * fires it. The gap between send() and fireAll() lets a test look at the pending send or close the
 * form first. The outcome comes from a developer switch kept in temporary settings.
 */
#include "States/ReferenceFeedbackStores.h"

#include "Design/ToastState.h"
#include "Feedback/SendFeedbackViewModel.h"
#include "Foundation/UserDefaults.h"
#include "States/DeveloperSwitches.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceSummaries.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Phase = SendFeedbackViewModel::Phase;
using Kind = SendFeedbackViewModel::Kind;

// The reference build's form over the window's notes and recording, sending
// through the mock sender whose outcome the developer switch sets.
class ReferenceFeedbackTest : public TempDirTest
{
protected:
    UserDefaults defaults{tempFile(QStringLiteral("defaults.ini"))};
    DeveloperSwitches switches{defaults};
    ReferenceNotesStore notes;
    ManualScheduler recordingTimers;
    MockRecordingSurface recording{MockRecordingSurface::Live{&recordingTimers, {}, nullptr, tempFile(QStringLiteral("rec")), &ReferenceSummaries::sample}};
    // Kept apart from the recording's timers, so that firing a send does not move the recording
    // on, and the other way round.
    ManualScheduler sends;
    ToastState toasts;
    // The environment is built from the stores above, so they must be declared before it. The
    // lambda asks the switch when called, so a test can change the outcome without building a new
    // environment.
    std::unique_ptr<MockFeedbackEnvironment> live = ReferenceFeedbackStores::environmentOver(
        notes, recording, sends, [this] { return switches.feedbackForceFailure(); });
    MockFeedbackEnvironment &env = *live;

    void SetUp() override { env.setToastSlot(&toasts); }
    std::unique_ptr<SendFeedbackViewModel> openForm()
    {
        auto form = std::make_unique<SendFeedbackViewModel>();
        form->setEnvironment(&env);
        form->setAllowsVideo(true);
        // Appearing takes the diagnostics snapshot, which needs the environment set first.
        form->handleAppear();
        return form;
    }
    // The note picker identifies notes by this text form, without the braces QUuid adds by
    // default.
    static QString idOf(const ReferenceSample::Note &n) { return n.id.toString(QUuid::WithoutBraces); }
};

TEST_F(ReferenceFeedbackTest, ABugWithAPictureAndTwoNotesFailsWhileTheSwitchIsOnAndGoesOnRetry)
{
    // The tests index the first two sample notes, so a shorter list must stop here.
    ASSERT_GE(notes.notes().size(), 2);
    const QList<FeedbackNote> listed = env.notes();
    ASSERT_EQ(listed.size(), notes.notes().size());
    EXPECT_EQ(listed[0].title, notes.notes()[0].title);
    EXPECT_EQ(listed[0].groupLabel, notes.notes()[0].dateGroup);

    auto form = openForm();
    ASSERT_TRUE(form->diagnostics().has_value());
    EXPECT_EQ(form->diagnostics()->appVersion, QStringLiteral("Velmora AI Viveravir (UI reference build)"));
    EXPECT_FALSE(form->diagnostics()->osVersion.isEmpty());
    EXPECT_FALSE(form->diagnostics()->osVersion.startsWith(QStringLiteral("macOS"))) << "the machine's own system";
    EXPECT_FALSE(form->diagnostics()->arch.isEmpty());
    EXPECT_FALSE(form->diagnostics()->recordingActive);

    // Blank space around the title and the message is trimmed on submission, while the line break
    // inside the message stays.
    form->setTitle(QStringLiteral("  Stops early "));
    form->setMessage(QStringLiteral("\nRecording stopped after a minute.\nTwice.\n"));
    form->addAttachments({QUrl::fromLocalFile(writeFile(QStringLiteral("shot.png"), QByteArray("png")))});
    form->notes()->toggle(idOf(notes.notes()[0]));
    form->notes()->toggle(idOf(notes.notes()[1]));
    const FeedbackSubmission bug = form->makeSubmission();
    EXPECT_EQ(bug.kind, FeedbackKind::bug);
    EXPECT_EQ(bug.title, QStringLiteral("Stops early"));
    EXPECT_EQ(bug.message, QStringLiteral("Recording stopped after a minute.\nTwice."));
    EXPECT_EQ(bug.attachments.size(), 1);
    EXPECT_EQ(bug.noteIDs.size(), 2);
    EXPECT_TRUE(bug.diagnostics.has_value());

    switches.setFeedbackForceFailure(true);
    QSignalSpy sent(form.get(), &SendFeedbackViewModel::sent);
    form->send();
    // The send is queued with a delay of 1400 ms; fireAll() below runs it without waiting.
    ASSERT_EQ(sends.entries.size(), 1u);
    EXPECT_EQ(sends.entries[0].delay, std::chrono::milliseconds(1400));
    sends.fireAll();
    EXPECT_EQ(form->phase(), Phase::failed);
    EXPECT_EQ(form->bannerMessage(), QStringLiteral("Couldn't send. Check your connection and try again."));
    EXPECT_EQ(form->sendText(), QStringLiteral("Try again"));
    EXPECT_EQ(form->attachments()->rowCount(), 1) << "everything is kept for the retry";

    switches.setFeedbackForceFailure(false); // read at the next send
    form->send();
    sends.fireAll();
    ASSERT_EQ(sent.size(), 1);
    // The second argument of the signal carries the text shown to the user.
    EXPECT_EQ(sent[0][1].toString(), QStringLiteral("Your report has been sent"));
}

TEST_F(ReferenceFeedbackTest, IdeasCarryNoNotesOrDiagnosticsAndRemovedNotesAreNotSent)
{
    auto form = openForm();
    // Copies rather than references, because the first note is deleted from the store below while
    // its neighbour's id is still needed.
    const ReferenceSample::Note first = notes.notes()[0];
    const ReferenceSample::Note second = notes.notes()[1];
    form->notes()->toggle(idOf(first));
    form->notes()->toggle(idOf(second));
    // A feature idea leaves notes and diagnostics out of the submission but does not clear the
    // selection, so switching back to a bug brings both notes back.
    form->selectKind(Kind::feature);
    const FeedbackSubmission idea = form->makeSubmission();
    EXPECT_EQ(idea.kind, FeedbackKind::feature);
    EXPECT_TRUE(idea.noteIDs.isEmpty());
    EXPECT_FALSE(idea.diagnostics.has_value());

    form->selectKind(Kind::bug);
    EXPECT_EQ(form->notes()->triggerText(), QStringLiteral("2 notes selected")) << "the selection outlives the idea";
    // The deletion goes to the store, not to the form: the next submission and the trigger text
    // must drop the note by themselves.
    notes.deleteNote(first.id);
    EXPECT_EQ(form->makeSubmission().noteIDs, QList<QUuid>{second.id});
    EXPECT_EQ(form->notes()->triggerText(), QStringLiteral("1 note selected"));
}

TEST_F(ReferenceFeedbackTest, OnTheSpotDiagnosticsCountOnlyARunningRecording)
{
    // No snapshot was taken on appearance: the send takes one then.
    SendFeedbackViewModel form;
    // handleAppear() is left out on purpose, so each call below looks at the recording afresh.
    form.setEnvironment(&env);
    EXPECT_FALSE(form.submissionDiagnostics().recordingActive);
    recording.startRecording();
    // Starting may take more than one round of timers. The limit of five makes a recording that
    // does not start fail the check below instead of looping forever.
    for (int i = 0; i < 5 && recording.status() != RecordingSurface::Status::recording; ++i)
        recordingTimers.fireAll();
    ASSERT_EQ(recording.status(), RecordingSurface::Status::recording);
    EXPECT_TRUE(form.submissionDiagnostics().recordingActive);
    recording.togglePauseRecording();
    EXPECT_FALSE(form.submissionDiagnostics().recordingActive) << "paused is not recording";
    recording.dismissSession();
}

TEST_F(ReferenceFeedbackTest, AReportSentFromAClosedFormStillShowsItsToast)
{
    auto form = openForm();
    form->setMessage(QStringLiteral("Closed while sending."));
    form->send();
    // Destroys the form while its send is still queued. The toast state belongs to the fixture and
    // the environment holds it, so the result can still be shown.
    form.reset();
    EXPECT_FALSE(toasts.hasToast());
    sends.fireAll();
    ASSERT_TRUE(toasts.hasToast());
    EXPECT_EQ(toasts.title(), QStringLiteral("Your report has been sent"));
}

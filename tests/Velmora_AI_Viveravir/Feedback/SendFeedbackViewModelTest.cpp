/*
 * Drives the feedback form's model from typed text, attached files and picked notes to a sent
 * report, and checks its phase, banner and signals on the way. Most tests use an environment with
 * notes added by hand and a mock sender that answers when the test fires its scheduler; the last
 * two use the application's environment, in one case over a notes store and a loopback server. A
 * model gets its environment first, collects its input, and send() checks that input before a
 * submission goes to the environment's sender. That sender belongs to the environment and not to
 * the form, so a form may be closed while its report is still on the way.
 */
#include "Feedback/AppFeedbackEnvironment.h"
#include "Feedback/SendFeedbackViewModel.h"
#include "Foundation/AppInfo.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "Platform/Services/HttpCrashReporter.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using Kind = SendFeedbackViewModel::Kind;
using Phase = SendFeedbackViewModel::Phase;
using Banner = SendFeedbackViewModel::BannerStyle;

namespace {

// Notes by hand and a sender that waits for the scheduler.
class FakeEnvironment : public FeedbackEnvironment
{
public:
    // The mock gets a function and not the flag's value, so a test can change succeedSends between
    // sends. The function runs at a send, long after construction, which is why it may name a
    // member that is initialised after the mock.
    explicit FakeEnvironment(bool succeed = true)
        : mock(std::chrono::milliseconds(1400), [this] { return succeedSends; }, scheduler)
        , succeedSends(succeed)
    {
    }
    QList<FeedbackNote> notes() const override { return list; }
    // A note without an entry yields an empty list, which is how the digest comes to fall back on
    // the plain summary.
    QList<FeedbackNoteSection> summarySections(const QUuid &id) const override { return sections.value(id); }
    bool recordingActive() const override { return recording; }
    DiagnosticsSnapshot captureDiagnostics(bool active) const override
    {
        // Counts the calls so that a test can tell a capture made once per form from one made at
        // each appearance. The method is const, hence the mutable counter.
        ++captures;
        DiagnosticsSnapshot d;
        d.appVersion = QStringLiteral("1.0.0 (1)");
        d.recordingActive = active;
        return d;
    }
    FeedbackSender &sender() override { return mock; }
    // Toasts arrive here when no form is left to show them; a live form emits sent() instead.
    // Tests read this list to see which of the two ways a report's end took.
    void showToast(const Toast &toast) override { toasts << toast.title; }

    FeedbackNote add(const QString &title, const QString &time, const QString &group,
                     std::optional<QString> summary = std::nullopt)
    {
        list << FeedbackNote{QUuid::createUuid(), title, time, group, summary};
        // The signal is what makes the form's picker read the list again. A test that edits the
        // list directly has to emit it itself.
        emit notesChanged();
        return list.last();
    }

    // Has to stay above the mock: members are built in the order of declaration, and the mock is
    // constructed with this scheduler.
    ManualScheduler scheduler;
    MockFeedbackSender mock;
    bool succeedSends;
    QList<FeedbackNote> list;
    QHash<QUuid, QList<FeedbackNoteSection>> sections;
    bool recording = false;
    mutable int captures = 0;
    QStringList toasts;
};

// An open form in its usual state: the environment is set before handleAppear(), which draws on it
// for the diagnostics. Destroying the object stands for closing the form.
struct Form
{
    explicit Form(FeedbackEnvironment &env)
    {
        model.setEnvironment(&env);
        model.handleAppear();
    }
    SendFeedbackViewModel model;
};

// The picker takes ids as text without braces, so the lookup depends on this exact format.
QString id(const FeedbackNote &n) { return n.id.toString(QUuid::WithoutBraces); }

} // namespace

class SendFeedbackViewModelTest : public TempDirTest
{
};

TEST_F(SendFeedbackViewModelTest, ValidationRules)
{
    // At least five characters must remain after trimming, counted as a reader sees them. Four
    // emoji are eight UTF-16 units and still too short, and so are four letters that each carry a
    // combining accent; a count of units or code points would let both pass.
    const struct
    {
        // UTF-8 bytes. The later letters e of the accented row are written \x65 because a plain e
        // right after \x81 would be read as one more hex digit of that escape.
        const char *message;
        bool valid;
    } messages[] = {
        {"  \n abcd \n ", false},
        {"abcde", true},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true}, // five emoji
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false},
        {" \t\n ", false},
        {"e\xCC\x81\x65\xCC\x81\x65\xCC\x81\x65\xCC\x81", false}, // four accented letters, eight code points
    };
    FakeEnvironment env;
    for (const auto &c : messages) {
        // A new form for each row, so that no message or error state is left over from the row
        // before.
        Form f(env);
        f.model.setMessage(QString::fromUtf8(c.message));
        EXPECT_EQ(f.model.messageIsValid(), c.valid) << c.message;
    }

    // The address is judged as typed, without trimming, so a blank before or after it makes it
    // invalid. There has to be exactly one @ with something in front of it, and a dot in the
    // domain with something behind it: "a@bco" and "a@b." both fail.
    const struct
    {
        const char *email;
        bool invalid;
    } emails[] = {
        {"", false},          {"a@b.co", false},        {"first.last@mail.example.org", false},
        {"a@bco", true},      {"a b@c.de", true},       {"@b.co", true},
        {"a@@b.co", true},    {"a@b@c.de", true},       {" a@b.co", true},
        {"a@b.co ", true},    {"a@b.", true},
    };
    for (const auto &c : emails)
        EXPECT_EQ(SendFeedbackViewModel::emailIsInvalid(QString::fromLatin1(c.email)), c.invalid) << c.email;
}

TEST_F(SendFeedbackViewModelTest, AttachmentLimitsByKindDuplicatesAndTheWarning)
{
    const QString exact = writeFile(QStringLiteral("exact.png"), QByteArray());
    const QString over = writeFile(QStringLiteral("over.png"), QByteArray());
    const QString small = writeFile(QStringLiteral("small.png"), QByteArray("png"));
    // resize() gives the file its length without any content being written by the test. The limits
    // are decimal: 25 MB is 25,000,000 bytes, which still passes, and one byte more is refused.
    QFile(exact).resize(25'000'000);
    QFile(over).resize(25'000'001);
    const QString idea10 = writeFile(QStringLiteral("ten.png"), QByteArray());
    // One byte over the 10,000,000 allowed for an idea, yet well within a bug report's limit.
    QFile(idea10).resize(10'000'001);

    FakeEnvironment env;
    Form f(env);
    // Watches the attachments model through the whole test and aborts if the rows announced do not
    // match the rows present.
    QAbstractItemModelTester tester(f.model.attachments(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Of the five, the exact and the small file are taken. The repeat and the web address are
    // passed over without a word, so the banner still names over.png although it was not the last
    // in the list.
    f.model.addAttachments({QUrl::fromLocalFile(exact), QUrl::fromLocalFile(over), QUrl::fromLocalFile(small),
                            QUrl::fromLocalFile(small), QUrl(QStringLiteral("https://example.com/x.png"))});
    ASSERT_EQ(f.model.attachments()->rowCount(), 2) << "the exact limit passes; a repeat and a web address are not added";
    EXPECT_EQ(f.model.attachments()->items()[0].sizeBytes, 25'000'000);
    EXPECT_EQ(f.model.bannerStyle(), Banner::warning);
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"over.png\" is over the 25 MB limit."));

    f.model.selectKind(Kind::feature);
    EXPECT_EQ(f.model.bannerStyle(), Banner::none) << "a kind switch clears the warning";
    EXPECT_EQ(f.model.attachments()->rowCount(), 2) << "files added under the larger limit stay";
    // Both are refused, for different reasons, and there is room for one message.
    f.model.addAttachments({QUrl::fromLocalFile(tempFile(QStringLiteral("missing.png"))), QUrl::fromLocalFile(idea10)});
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"ten.png\" is over the 10 MB limit.")) << "the last refusal is named";
    f.model.addAttachments({QUrl::fromLocalFile(tempFile(QStringLiteral("missing.png")))});
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"missing.png\" can't be read."));
    ASSERT_EQ(f.model.attachments()->rowCount(), 2) << "a file whose size cannot be read is refused";

    // The 25 MB picture came with a bug report; an idea cannot carry it.
    f.model.setMessage(QStringLiteral("A long enough idea."));
    // send() measures the attached files again by the limits of the kind now chosen: 25,000,000
    // bytes were fine for a bug report and are too much for an idea's 10,000,000.
    f.model.send();
    EXPECT_EQ(f.model.phase(), Phase::editing);
    EXPECT_EQ(env.scheduler.entries.size(), 0u) << "nothing is sent";
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"exact.png\" is over the 10 MB limit."));
    f.model.selectKind(Kind::bug);
    f.model.send();
    EXPECT_EQ(f.model.phase(), Phase::sending) << "under the bug report's limit it goes";
    // The mock reports success, but the form keeps its files because resetAfterSent is not set.
    // The total checked below builds on these two.
    env.scheduler.fireAll();

    // All the files together have a limit of their own.
    const QString second = writeFile(QStringLiteral("second.png"), QByteArray());
    // The form now holds 25,000,003 bytes. This file brings it to 49,000,003, still under 50 MB,
    // while over.png, offered with it, fails on its own size. The 2,000,000 bytes of third.png
    // would make 51,000,003 and are refused.
    QFile(second).resize(24'000'000);
    f.model.addAttachments({QUrl::fromLocalFile(second), QUrl::fromLocalFile(over)});
    EXPECT_EQ(f.model.attachments()->rowCount(), 3);
    const QString third = writeFile(QStringLiteral("third.png"), QByteArray());
    QFile(third).resize(2'000'000);
    f.model.addAttachments({QUrl::fromLocalFile(third)});
    EXPECT_EQ(f.model.attachments()->rowCount(), 3);
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"third.png\" would take the attachments over 50 MB in all."));
    // Removal goes by the attachment's id and not by its row, so it still hits the right file
    // after others have gone. Row 2 is second.png.
    f.model.removeAttachment(f.model.attachments()->data(f.model.attachments()->index(2), FeedbackAttachmentsModel::AttachmentIdRole).toString());

    const QString first = f.model.attachments()->data(f.model.attachments()->index(0), FeedbackAttachmentsModel::AttachmentIdRole).toString();
    f.model.removeAttachment(first);
    EXPECT_EQ(f.model.attachments()->rowCount(), 1);
    EXPECT_EQ(f.model.attachments()->data(f.model.attachments()->index(0), FeedbackAttachmentsModel::NameRole), QStringLiteral("small.png"));
}

TEST_F(SendFeedbackViewModelTest, SendPhasesValidationBannerAndRetry)
{
    // The mock fails until the flag is changed further down, so this one form goes through
    // refusal, failure and success in turn.
    FakeEnvironment env(false);
    Form f(env);
    QSignalSpy sent(&f.model, &SendFeedbackViewModel::sent);
    // With the message still unset, both fields are wrong; the errors are expected after the press
    // of send and not before.
    f.model.setReplyEmail(QStringLiteral("nobody"));
    f.model.send();
    EXPECT_EQ(f.model.phase(), Phase::editing);
    EXPECT_TRUE(f.model.messageError());
    EXPECT_TRUE(f.model.emailError());
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("Please fix the highlighted fields before sending."));
    EXPECT_EQ(env.scheduler.entries.size(), 0u) << "nothing is sent";

    f.model.setMessage(QStringLiteral("It stops after a minute."));
    f.model.setReplyEmail(QStringLiteral("me@example.com"));
    // From the first refused send on, the checks run with each edit, so correcting both fields
    // takes the banner away without another send.
    EXPECT_EQ(f.model.bannerStyle(), Banner::none) << "errors follow the typing once shown";
    f.model.send();
    f.model.send(); // a second press while sending is refused
    EXPECT_EQ(f.model.phase(), Phase::sending);
    EXPECT_EQ(f.model.sendText(), QStringLiteral("Sending\u2026"));
    // One waiting entry for two presses: a form in the sending phase does not hand over its report
    // twice.
    ASSERT_EQ(env.scheduler.live(), 1);
    env.scheduler.fireAll();
    EXPECT_EQ(f.model.phase(), Phase::failed);
    EXPECT_EQ(f.model.failureMessage(), MockFeedbackSender::failureMessage());
    EXPECT_EQ(f.model.bannerIcon(), QStringLiteral("icloud.slash"));
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("Couldn't send. Check your connection and try again."));
    EXPECT_EQ(f.model.sendError(), f.model.bannerMessage()) << "beside the button too";
    EXPECT_EQ(f.model.sendText(), QStringLiteral("Try again"));
    EXPECT_EQ(f.model.message(), QStringLiteral("It stops after a minute.")) << "a failed send keeps what was typed";

    f.model.selectKind(Kind::feature);
    EXPECT_EQ(f.model.phase(), Phase::failed) << "choosing a kind does not clear a failure";
    // An edit of the text returns the form to editing, and with that the button goes from "Try
    // again" back to the label of the chosen kind, here an idea.
    f.model.setTitle(QStringLiteral("x"));
    EXPECT_EQ(f.model.phase(), Phase::editing);
    EXPECT_EQ(f.model.sendText(), QStringLiteral("Send idea"));

    // The mock reads this at the next send, so the form and its typed text are reused as they are
    // for the retry.
    env.succeedSends = true;
    f.model.send();
    env.scheduler.fireAll();
    // An ASSERT, since the lines below index the first emission. Its arguments 1 and 2 are the
    // headline and the thanks, both worded by kind.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][1].toString(), QStringLiteral("Your idea has been submitted"));
    EXPECT_EQ(sent[0][2].toString(), QStringLiteral("Thank you for sharing this."));
    EXPECT_TRUE(env.toasts.isEmpty()) << "the shown form hands its toast to its owner";
}

TEST_F(SendFeedbackViewModelTest, ACompletionAfterTheFormClosedLeavesTheNewFormAlone)
{
    FakeEnvironment env;
    // Held by pointer so that the form can be destroyed in the middle of its send.
    auto first = std::make_unique<Form>(env);
    first->model.setMessage(QStringLiteral("The first report."));
    first->model.send();
    first.reset(); // closed while sending

    Form second(env);
    second.model.setMessage(QStringLiteral("Half written"));
    QSignalSpy secondSent(&second.model, &SendFeedbackViewModel::sent);
    // The one waiting entry belongs to the closed form. Its answer has to end as a toast from the
    // environment, without touching the destroyed model or the form that is open now.
    env.scheduler.fireAll();
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("Your report has been sent")});
    EXPECT_EQ(secondSent.size(), 0);
    EXPECT_EQ(second.model.phase(), Phase::editing);
    EXPECT_EQ(second.model.message(), QStringLiteral("Half written"));
}

TEST_F(SendFeedbackViewModelTest, SeedingSubmissionAndDigest)
{
    FakeEnvironment env;
    // Set before handleAppear(), because the diagnostics are captured there and take over the
    // state of that moment.
    env.recording = true;
    const FeedbackNote a = env.add(QStringLiteral("Weekly sync"), QStringLiteral("9:30 AM"), QStringLiteral("Today"));
    const FeedbackNote b = env.add(QStringLiteral("Design review"), QStringLiteral("Mon"), QStringLiteral("This week"), QStringLiteral("Went well"));
    const FeedbackNote c = env.add(QStringLiteral("Empty"), QStringLiteral("Jan 3"), QStringLiteral(""));
    env.sections.insert(a.id, {{QStringLiteral("Decisions"), {QStringLiteral("Ship it")}}, {QStringLiteral("Next steps"), {QStringLiteral("Write notes"), QStringLiteral("Test")}}});

    SendFeedbackViewModel m;
    m.setEnvironment(&env);
    // The starting values go in by property name, and before handleAppear(), which reads them to
    // choose the kind and to fill the message.
    m.setProperty("initialKind", QStringLiteral("feature"));
    m.setProperty("initialBody", QStringLiteral("Re: Models \u2014 "));
    m.handleAppear();
    m.setMessage(QStringLiteral("Kept text"));
    // A second appearance, as when the form is shown again: it must neither put the starting text
    // over the typed one nor capture the diagnostics anew.
    m.handleAppear();
    EXPECT_EQ(m.kind(), Kind::feature);
    EXPECT_EQ(m.message(), QStringLiteral("Kept text")) << "a message that holds text is never overwritten";
    EXPECT_EQ(env.captures, 1) << "diagnostics are captured once per form";
    ASSERT_TRUE(m.diagnostics().has_value());
    EXPECT_TRUE(m.diagnostics()->recordingActive);

    FeedbackNotesPickerModel *picker = m.notes();
    // The choices are made out of library order on purpose, and b is switched on and off again,
    // which leaves c and a.
    picker->toggle(id(c));
    picker->toggle(id(a));
    picker->toggle(id(b));
    picker->toggle(id(b));
    EXPECT_EQ(picker->triggerText(), QStringLiteral("2 notes selected"));

    // An idea carries neither notes nor diagnostics, even while notes are picked. The selection
    // itself is kept and comes into play once the kind is a bug report again.
    FeedbackSubmission idea = m.makeSubmission();
    EXPECT_TRUE(idea.noteIDs.isEmpty());
    EXPECT_FALSE(idea.attachedNotesText.has_value());
    EXPECT_FALSE(idea.diagnostics.has_value());

    m.selectKind(Kind::bug);
    // Blanks around the title and the message are cut off when the submission is made, not while
    // they are typed.
    m.setTitle(QStringLiteral("  Crash  "));
    m.setMessage(QStringLiteral("  It crashed.\n"));
    const FeedbackSubmission bug = m.makeSubmission();
    EXPECT_EQ(bug.title, QStringLiteral("Crash"));
    EXPECT_EQ(bug.message, QStringLiteral("It crashed."));
    // An address that was never typed is passed on as absent.
    EXPECT_FALSE(bug.replyEmail.has_value());
    // Compared as sets, because this check is about which notes are sent and not about their
    // order; the digest below pins the order.
    EXPECT_EQ(QSet<QUuid>(bug.noteIDs.cbegin(), bug.noteIDs.cend()), (QSet<QUuid>{a.id, c.id}));
    ASSERT_TRUE(bug.diagnostics.has_value());
    // A note with sections lists each heading and its items. One with neither sections nor a
    // summary says so in a line of its own, so a reader can tell an empty note from a lost one.
    EXPECT_EQ(bug.attachedNotesText.value_or(QString()),
              QStringLiteral("\u2022 Weekly sync (9:30 AM)\n  Decisions:\n    - Ship it\n  Next steps:\n    - Write notes\n    - Test"
              "\n\n\u2022 Empty (Jan 3)\n  (no summary available)"))
        << "notes in the library's order, whatever the order of choosing";
    // Between the two cases above: no sections, but a plain summary, which becomes one line. The
    // digest of a note does not depend on its being picked.
    EXPECT_EQ(m.noteDigest(b), QStringLiteral("\u2022 Design review (Mon)\n  Summary: Went well"));

    picker->unselect(id(a));
    picker->unselect(id(c));
    EXPECT_FALSE(m.attachedNotesText().has_value()) << "absent, not an empty text";
}

TEST_F(SendFeedbackViewModelTest, PickerSearchRowsAndDeletedNotes)
{
    FakeEnvironment env;
    const FeedbackNote a = env.add(QStringLiteral("Caf\u00E9 planning"), QStringLiteral("9:30 AM"), QStringLiteral("Today"));
    const FeedbackNote b = env.add(QStringLiteral("Budget REVIEW"), QStringLiteral("Mon"), QStringLiteral(""));
    Form f(env);
    FeedbackNotesPickerModel *p = f.model.notes();
    QAbstractItemModelTester tester(p, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Counts full resets, of which there must be none by the end. Changes have to arrive as row
    // insertions, removals and updates, because a reset makes an attached view drop and rebuild
    // all its rows.
    QSignalSpy resets(p, &QAbstractItemModel::modelReset);

    EXPECT_EQ(p->triggerText(), QStringLiteral("Choose notes to attach"));
    EXPECT_EQ(p->data(p->index(0), FeedbackNotesPickerModel::DetailRole), QStringLiteral("Today \u00B7 9:30 AM"));
    EXPECT_EQ(p->data(p->index(1), FeedbackNotesPickerModel::DetailRole), QStringLiteral("Mon \u00B7 Mon")) << "no group: its own time label";

    // A search of blanks matches both notes. Case is ignored, also for accented letters, so "CAFÉ"
    // finds "Café"; the accent itself counts, so "cafe" does not. Only titles are searched, which
    // is why the group name "Today" finds nothing.
    const struct
    {
        const char *query;
        int matches;
    } searches[] = {{"  \t ", 2}, {"review", 1}, {"cafe", 0}, {"CAF\u00C9", 1}, {"Today", 0}, {"zzz", 0}};
    for (const auto &s : searches) {
        p->setSearch(QString::fromUtf8(s.query));
        EXPECT_EQ(p->matchCount(), s.matches) << s.query;
    }
    // Brings both rows back; the checks below address notes by row and rely on the list being
    // unfiltered.
    p->setSearch(QString());

    p->toggle(id(a));
    EXPECT_EQ(p->triggerText(), QStringLiteral("1 note selected"));
    EXPECT_TRUE(p->data(p->index(0), FeedbackNotesPickerModel::SelectedRole).toBool());
    p->toggle(id(b));
    // Removes a note that is selected at this moment, so the picker is left with the id of a note
    // that no longer exists. The list is changed directly, and the signal has to follow by hand.
    env.list.removeFirst(); // deleted from the library
    emit env.notesChanged();
    EXPECT_EQ(p->rowCount(), 1);
    EXPECT_EQ(p->triggerText(), QStringLiteral("1 note selected")) << "a deleted note no longer counts";
    EXPECT_EQ(p->shownSelectionCount(), 1) << "and shows no chip";
    EXPECT_EQ(f.model.makeSubmission().noteIDs, QList<QUuid>{b.id}) << "only notes that exist are sent";
    // After the removal one row is left, so the new note must appear as row 1, added behind it.
    env.add(QStringLiteral("Later"), QStringLiteral("Tue"), QStringLiteral("This week"));
    EXPECT_EQ(p->rowCount(), 2);
    EXPECT_EQ(p->data(p->index(1), FeedbackNotesPickerModel::TitleRole), QStringLiteral("Later"));
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(SendFeedbackViewModelTest, VideosForBugReportsWhereTheFormTakesThem)
{
    // Each file holds just three letters, so it is the name that makes one a picture and the other
    // a video, not the content.
    const QString picture = writeFile(QStringLiteral("shot.png"), QByteArray("png"));
    const QString clip = writeFile(QStringLiteral("clip.mp4"), QByteArray("mp4"));
    // A clip is taken when the form allows video and the report is a bug; either condition missing
    // refuses it. The two refusals differ in wording, as an idea takes no video in any form, and
    // the total named in the hint follows the kind, not the video setting.
    const struct
    {
        bool allowsVideo;
        Kind kind;
        bool takesClip;
        const char *attachText;
        const char *hint;
        const char *refusal;
    } cases[] = {
        {true, Kind::bug, true, "Attach screenshot or video", "PNG, JPG, MP4, MOV \u00B7 up to 25 MB each, 50 MB in all", ""},
        {true, Kind::feature, false, "Attach a sketch or reference", "PNG, JPG \u00B7 up to 10 MB each, 20 MB in all",
         "\"clip.mp4\" is not a picture; ideas take pictures only."},
        {false, Kind::bug, false, "Attach a screenshot", "PNG, JPG \u00B7 up to 25 MB each, 50 MB in all", "\"clip.mp4\" is not a picture."},
    };
    FakeEnvironment env;
    for (const auto &c : cases) {
        Form f(env);
        f.model.setAllowsVideo(c.allowsVideo);
        f.model.selectKind(c.kind);
        EXPECT_EQ(f.model.attachText(), QString::fromUtf8(c.attachText));
        EXPECT_EQ(f.model.attachHint(), QString::fromUtf8(c.hint));
        // The file dialog's filter has to agree with what addAttachments accepts, or a user could
        // be offered a file that is then turned away.
        EXPECT_EQ(f.model.nameFilters().join(u' ').contains(QStringLiteral("*.mp4")), c.takesClip);
        // The picture goes first, so it is item 0 in each case and the clip, where taken, is item
        // 1.
        f.model.addAttachments({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(clip)});
        const auto &items = f.model.attachments()->items();
        ASSERT_EQ(items.size(), c.takesClip ? 2 : 1);
        EXPECT_FALSE(items[0].isVideo);
        if (c.takesClip)
            EXPECT_TRUE(items[1].isVideo);
        else
            EXPECT_EQ(f.model.bannerMessage(), QString::fromUtf8(c.refusal));
    }

    // A clip attached to a bug report does not travel with an idea.
    Form f(env);
    f.model.setAllowsVideo(true);
    f.model.addAttachments({QUrl::fromLocalFile(clip)});
    // The switch leaves the clip attached; it is send() that checks the files against the new kind
    // and stays in editing.
    f.model.selectKind(Kind::feature);
    f.model.setMessage(QStringLiteral("Make clips shorter."));
    f.model.send();
    EXPECT_EQ(f.model.phase(), Phase::editing);
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"clip.mp4\" is not a picture; ideas take pictures only."));
    // Once the clip is gone nothing else stands in the way: the message was long enough from the
    // start.
    f.model.removeAttachment(f.model.attachments()->items()[0].id.toString());
    f.model.send();
    EXPECT_EQ(f.model.phase(), Phase::sending);
}

TEST_F(SendFeedbackViewModelTest, APageFormEmptiesItselfAfterItsReportAndGeneralIsNoKindOfIt)
{
    FakeEnvironment env;
    const FeedbackNote a = env.add(QStringLiteral("Weekly sync"), QStringLiteral("9:30 AM"), QStringLiteral("Today"));
    SendFeedbackViewModel m;
    m.setEnvironment(&env);
    // A request may name a kind that this form does not have; it falls back on the bug report
    // instead of failing.
    m.setProperty("initialKind", QStringLiteral("general"));
    // For a form that stays on its page after a report. Without this flag the content is kept, as
    // other tests here rely on.
    m.setProperty("resetAfterSent", true);
    m.handleAppear();
    EXPECT_EQ(m.kind(), Kind::bug) << "a general request opens a bug report";

    m.setTitle(QStringLiteral("Crash"));
    m.setMessage(QStringLiteral("It crashed twice."));
    m.setReplyEmail(QStringLiteral("me@example.com"));
    m.addAttachments({QUrl::fromLocalFile(writeFile(QStringLiteral("shot.png"), QByteArray("png")))});
    m.notes()->toggle(id(a));
    // The search text is part of what has to be emptied, or the next report would begin with a
    // filtered list of notes.
    m.notes()->setSearch(QStringLiteral("week"));
    QSignalSpy sent(&m, &SendFeedbackViewModel::sent);
    m.send();
    env.scheduler.fireAll();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][1].toString(), QStringLiteral("Your report has been sent"));
    EXPECT_EQ(sent[0][2].toString(), QStringLiteral("Thank you for reporting this."));
    EXPECT_EQ(m.phase(), Phase::editing);
    EXPECT_TRUE(m.title().isEmpty() && m.message().isEmpty() && m.replyEmail().isEmpty());
    EXPECT_EQ(m.attachments()->rowCount(), 0);
    EXPECT_FALSE(m.notes()->hasSelection());
    EXPECT_TRUE(m.notes()->search().isEmpty());
    // The message is empty again and would count as too short, so the reset also has to put away
    // the validation that the send had switched on.
    EXPECT_FALSE(m.showValidation()) << "the empty form shows no errors";
    EXPECT_EQ(m.bannerStyle(), Banner::none);
    // The reset empties the fields but leaves the form on a valid kind, ready for the next report.
    EXPECT_EQ(m.kind(), Kind::bug);
}

TEST_F(SendFeedbackViewModelTest, OneBannerAtATimeFailureFirstThenTheFieldsThenTheWarning)
{
    const QString big = writeFile(QStringLiteral("big.png"), QByteArray());
    // One byte over the limit for a bug report, so adding it gives the warning this test needs and
    // attaches nothing.
    QFile(big).resize(25'000'001);
    FakeEnvironment env(false);
    Form f(env);
    f.model.setMessage(QStringLiteral("Long enough."));
    f.model.send();
    env.scheduler.fireAll();
    ASSERT_EQ(f.model.phase(), Phase::failed);
    f.model.addAttachments({QUrl::fromLocalFile(big)});
    f.model.send(); // blocked by nothing but the warning it clears; fails again
    env.scheduler.fireAll();
    f.model.addAttachments({QUrl::fromLocalFile(big)});
    // Both a failure and a warning are present now, and the icon tells which of them is shown.
    EXPECT_EQ(f.model.bannerIcon(), QStringLiteral("icloud.slash")) << "a failure outranks a pending warning";
    // Three characters are too few, and validation is on since the first send. The edit drops the
    // failure, so the next in rank, the invalid field, takes the banner while the warning still
    // waits beneath it.
    f.model.setMessage(QStringLiteral("abc"));
    EXPECT_EQ(f.model.phase(), Phase::editing) << "an edit drops the failure";
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("Please fix the highlighted fields before sending."));
    f.model.setMessage(QStringLiteral("abcde"));
    // With five characters the message is valid again, and the warning that was there all along
    // comes to the surface.
    EXPECT_EQ(f.model.bannerStyle(), Banner::warning);
    EXPECT_EQ(f.model.bannerMessage(), QStringLiteral("\"big.png\" is over the 25 MB limit."));
    EXPECT_EQ(FeedbackNotesPickerModel::triggerText(12), QStringLiteral("12 notes selected"));
}

TEST_F(SendFeedbackViewModelTest, TwoFormsSendingAtOnceBothArrive)
{
    FakeEnvironment env;
    auto first = std::make_unique<Form>(env);
    first->model.setMessage(QStringLiteral("The first report."));
    first->model.send();
    first.reset(); // closed while sending
    Form second(env);
    second.model.setMessage(QStringLiteral("The second report."));
    QSignalSpy secondSent(&second.model, &SendFeedbackViewModel::sent);
    second.model.send();
    // Both wait on the one sender of the environment, which must not drop or replace the first
    // when the second comes in.
    EXPECT_EQ(env.scheduler.live(), 2) << "the second send leaves the first one waiting";
    env.scheduler.fireAll();
    // The two answers end in different places: the closed form's as a toast from the environment,
    // the open form's as its own signal. There is a single toast, so the second report is not
    // announced twice.
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("Your report has been sent")}) << "the closed form's toast";
    EXPECT_EQ(secondSent.size(), 1);
}

// The application's environment over a real notes store and the crash
// reporter, sending to a loopback endpoint.
class AppFeedbackEnvironmentTest : public TempDirTest
{
protected:
    // Takes the place of the real capture, so the report's text does not depend on the machine.
    // The recording state is still passed through.
    static DiagnosticsSnapshot fixedDiagnostics(bool recording)
    {
        DiagnosticsSnapshot d;
        d.appVersion = QStringLiteral("1.0.0 (1)");
        d.recordingActive = recording;
        return d;
    }

    // The one clock of these tests, used by the store, the notes and the environment. At 09:05 UTC
    // a note saved now is labelled "9:05 AM" and falls under "Today".
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5), QTimeZone::utc());

    // Puts a note both into the store's list and into its files. No sections means a note without
    // a summary, which the report has to spell out.
    Sample::Note note(NotesStore &store, const QString &title, std::optional<QList<NoteSummary::Section>> sections)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        n.savedAt = now;
        n.time = NotesStore::timeLabel(n.savedAt, now);
        n.summarySections = sections;
        store.insertNoteAtTop(n);
        (void)store.persist(n, NotesStore::allContent);
        return n;
    }

    // Sends from the form and waits for its end: an empty optional for success, otherwise an error
    // made from the failure message alone, so its cause says nothing about the real one.
    std::optional<FeedbackSendError> sendAndWait(SendFeedbackViewModel &m)
    {
        QSignalSpy sent(&m, &SendFeedbackViewModel::sent);
        m.send();
        EXPECT_EQ(m.phase(), Phase::sending);
        // Two conditions, because success is seen by the signal and failure by the phase. The void
        // lambda is there since the macro leaves with a bare return, which this function's return
        // type does not allow.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(m.phase() != Phase::sending || sent.size() == 1, 15000); }();
        if (sent.size() == 1)
            return std::nullopt;
        return FeedbackSendError{m.failureMessage()};
    }
};

TEST_F(AppFeedbackEnvironmentTest, ABugReportWithTwoNotesArrivesWhole)
{
    // Settings kept in a temporary file, so the test neither reads nor changes those of the user
    // running it.
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    // Locale, time zone and clock are all passed in; the time labels in the digest are compared
    // literally and would otherwise vary with the machine.
    NotesStore store(NotesStore::Locations{tempFile(QStringLiteral("data")), tempFile(QStringLiteral("Trash"))}, defaults, [this] { return now; },
                     DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    const Sample::Note a = note(store, QStringLiteral("Weekly sync"), QList<NoteSummary::Section>{{QUuid::createUuid(), QStringLiteral("Decisions"), {QStringLiteral("Ship it")}}});
    const Sample::Note b = note(store, QStringLiteral("Planning"), std::nullopt);

    LoopbackHttpServer server;
    server.route("POST", "/p/9", [](const auto &) { return LoopbackHttpServer::Response::json(200, "{}"); });
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/9")).toString()}});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    QStringList toasts;
    // The null scheduler and the false after it select an ordinary build without the debug switch,
    // so reports go through the crash reporter to the loopback server.
    AppFeedbackEnvironment env({&store, &reporting, &defaults, nullptr, false, [] { return false; },
                                [&](const Toast &t) { toasts << t.title; }, [this] { return now; }, fixedDiagnostics});
    ASSERT_EQ(env.notes().size(), 2);
    EXPECT_EQ(env.notes()[0].groupLabel, QStringLiteral("Today"));

    SendFeedbackViewModel m;
    m.setEnvironment(&env);
    m.handleAppear();
    m.setTitle(QStringLiteral("Stops early"));
    m.setMessage(QStringLiteral("Recording stopped after a minute."));
    m.notes()->toggle(a.id.toString(QUuid::WithoutBraces));
    m.notes()->toggle(b.id.toString(QUuid::WithoutBraces));
    EXPECT_FALSE(sendAndWait(m).has_value());

    // One request is the whole report: the notes travel as text inside the message and not as
    // files, so there is no separate bundle event.
    ASSERT_EQ(server.requestCount(), 1);
    const QJsonObject doc = QJsonDocument::fromJson(server.requests()[0].body).object();
    const QString text = doc.value(QStringLiteral("feedback")).toObject().value(QStringLiteral("message")).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Bug] Stops early\n\nRecording stopped after a minute."))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("--- Attached notes (2) ---"))) << qPrintable(text);
    // Each note is looked for on its own, which leaves their order in the message open here; the
    // digest test above covers that.
    EXPECT_TRUE(text.contains(QStringLiteral("\u2022 Planning (9:05 AM)\n  (no summary available)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\u2022 Weekly sync (9:05 AM)\n  Decisions:\n    - Ship it"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("app: "))) << "diagnostics travel with a bug report";
}

TEST_F(AppFeedbackEnvironmentTest, NoReporterFailsClearlyAndTheDebugSwitchOnlyInDebugBuilds)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    // The switch is on for both environments below. They share these settings and differ in the
    // build flag, so that flag alone decides whether it has an effect.
    defaults.setBool(QString::fromUtf8(AppFeedbackEnvironment::forceFailureKey), true);
    const AppInfo info = infoWith({});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    reporting.start(QStringLiteral("ID"));

    // There is no notes store and the callbacks are empty: this environment is used for nothing
    // but its sender.
    AppFeedbackEnvironment release({nullptr, &reporting, &defaults, nullptr, false, {}, {}, {}, fixedDiagnostics});
    EXPECT_FALSE(release.usesFailingSender()) << "a user's copy ignores the switch";
    SendFeedbackViewModel m;
    m.setEnvironment(&release);
    m.setMessage(QStringLiteral("Something broke."));
    // Even with nowhere to send to, the form first enters the sending phase and gets its error
    // afterwards, as sendAndWait checks on the way.
    const auto error = sendAndWait(m);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, CrashReporterFeedbackSender::notConfiguredMessage());
    EXPECT_EQ(m.bannerMessage(), CrashReporterFeedbackSender::notConfiguredMessage())
        << "nothing to connect to: the connection is not the cause";
    EXPECT_EQ(m.sendError(), CrashReporterFeedbackSender::notConfiguredMessage());

    ManualScheduler scheduler;
    // The true marks a debug build. Together with the stored switch it puts the failing mock in
    // place of the crash reporter, running on the scheduler given here.
    AppFeedbackEnvironment debug({nullptr, &reporting, &defaults, &scheduler, true, {}, {}, {}, fixedDiagnostics});
    EXPECT_TRUE(debug.usesFailingSender());
    SendFeedbackViewModel d;
    d.setEnvironment(&debug);
    d.setMessage(QStringLiteral("Something broke."));
    d.send();
    ASSERT_EQ(scheduler.entries.size(), 1u);
    EXPECT_EQ(scheduler.entries[0].delay, std::chrono::milliseconds(1400));
    scheduler.fireAll();
    // The mock's own text and not the "not configured" one, although the reporter behind this
    // environment has no address either: the report never got as far as that.
    EXPECT_EQ(d.failureMessage(), MockFeedbackSender::failureMessage());
}

/*
 * Wires a note page model to a fake session and a notes store, then lets a test steer the page
 * from QML by changing the session. Setters that write session fields directly finish with a
 * single touch() on the session, after the fields are consistent. openStoredNote() takes another
 * path: it puts a note in the store, tries to save it and hands it to the page in ready mode.
 * Store and page share one fixed clock, so results do not depend on the day of the run.
 */
#include "Mocks/NotePageFixture.h"

#include "Foundation/LogCategories.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "NoteScreen/NotePageModel.h"

namespace {
// The present for the store, the page, event times and stored-note labels; change it together with
// the dates in openStoredNote().
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 7), Qt::UTC);
}

NotePageFixture::NotePageFixture(QObject *parent)
    : QObject(parent)
{
    // The defaults come first because the store is built on a reference to them.
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.ini")));
    m_notes = std::make_unique<NotesStore>(NotesStore::Locations{m_dir.path(), m_dir.filePath(QStringLiteral("Trash"))}, *m_defaults,
                                           [] { return kNow; });
    m_page = std::make_unique<NotePageModel>();
    NotePageServices s = NotePageServices::standard();
    // Opening a link reports success without opening anything, and copying is dropped, so a test
    // leaves the desktop and the clipboard alone.
    s.openUrl = [](const QUrl &) { return true; };
    s.copyText = [](const QString &) {};
    // Only the event's name is kept, in call order; its properties are dropped.
    s.track = [this](const QString &name, const QVariantMap &) {
        m_events << name;
        emit eventsChanged();
    };
    s.now = [] { return kNow; };
    m_page->setServices(std::move(s));
    m_page->setDateContext({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    m_page->setNotesStore(m_notes.get());
    m_page->setSession(&m_session);
    m_session.elapsed = 724;
    m_session.title = QStringLiteral("Weekly sync");
}

// Defined here because unique_ptr needs the complete types, which the header only
// forward-declares. Members go in reverse order of declaration, so the page goes before the
// session and store it points to, and the folder goes last.
NotePageFixture::~NotePageFixture() = default;

void NotePageFixture::setStatus(int status) { m_session.setStatus(RecordingState::Status(status)); }

void NotePageFixture::addLine(bool isMe, const QString &text, int startMs)
{
    // The end is derived: a line starting at 5000 ms ends at 7000 ms.
    m_session.segments.append({isMe ? Speaker::me : Speaker::them, text, startMs, startMs + 2000});
    m_session.touch();
}

void NotePageFixture::addLines(int count)
{
    static const QStringList lines{
        QStringLiteral("Morning! Shall we start with the budget?"),
        QStringLiteral("Yes. The design review moved to Thursday, so the budget numbers are due Wednesday."),
        QStringLiteral("Fine by me."),
        QStringLiteral("I'll send the planning sheet after this call, with the open questions marked."),
    };
    for (int i = 0; i < count; ++i) {
        // Counting the segments already present lets repeated calls continue the conversation.
        // With four there, the next has n = 4: speaker me, the first text again, 28000 to 33000
        // ms. Times follow the count, not the last segment's end.
        const int n = int(m_session.segments.size());
        m_session.segments.append({n % 2 ? Speaker::them : Speaker::me, lines.at(n % lines.size()), n * 7000, n * 7000 + 5000});
    }
    m_session.touch();
}

// Changes one side and leaves the other as it was, so both can be talking at once. The partial
// text is stored even when speaking is false.
void NotePageFixture::setSpeaking(bool isMe, bool speaking, const QString &partial)
{
    if (isMe) {
        m_session.meTalking = speaking;
        m_session.partialMe = partial;
    } else {
        m_session.themTalking = speaking;
        m_session.partialThem = partial;
    }
    m_session.touch();
}

void NotePageFixture::setTranscriptionDone(bool done)
{
    m_session.transcriptionDoneValue = done;
    m_session.touch();
}

void NotePageFixture::setEvent(int startsInSeconds, const QString &link)
{
    // A negative offset means the event has begun: -600 gives 14:57 to 15:27, as the length is
    // fixed at 30 minutes.
    m_session.eventStart = kNow.addSecs(startsInSeconds);
    m_session.eventEnd = kNow.addSecs(startsInSeconds + 1800);
    // An empty string means no link at all, not a present but empty URL.
    m_session.eventLink = link.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(link));
    m_session.touch();
}

void NotePageFixture::setUserNotes(const QString &notes) { m_session.setUserNotes(notes); }

void NotePageFixture::setRecordingError(const QString &error)
{
    m_session.fileError = error;
    m_session.touch();
}

// The page shows the note and the identifier is returned even if saving fails; the failure is only
// logged.
QString NotePageFixture::openStoredNote(const QString &title, int lines, const QString &summary)
{
    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.savedAt = QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC);
    n.time = NotesStore::timeLabel(n.savedAt, kNow);
    n.duration = QStringLiteral("31 min");
    QList<Segment> segments;
    for (int i = 0; i < lines; ++i)
        segments.append({i % 2 ? Speaker::them : Speaker::me, QStringLiteral("Line %1 of the planning talk").arg(i), i * 6000, i * 6000 + 4000});
    // With no lines the transcript keeps its default instead of being assigned an empty list; the
    // summary below is treated likewise.
    if (lines > 0)
        n.transcript = segments;
    if (!summary.isEmpty())
        n.summaryMarkdown = summary;
    n.userNotes = QStringLiteral("Ask about the budget.");
    m_notes->insertNoteAtTop(n);
    // A scene whose note never reached the disk tests nothing the user sees.
    if (const DataStatus saved = m_notes->persist(n, NotesStore::allContent); !saved)
        qCWarning(lcNotes) << "the fixture's note was not saved:" << saved.error().description;
    m_page->setMode(NotePageModel::Mode::ready);
    m_page->setModeNote(n);
    return uuidText(n.id);
}

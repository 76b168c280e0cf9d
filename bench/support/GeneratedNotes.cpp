#include "GeneratedNotes.h"

#include "NoteData/NoteSummary.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace GeneratedNotes {
namespace {

const QStringList &vocabulary()
{
    static const QStringList words = QStringLiteral(
        "we need to ship the release by friday and the budget review is next week so please send the numbers "
        "before our sync customer feedback roadmap hiring design api latency dashboard onboarding metrics "
        "pricing contract renewal timeline risk owner follow up action item decision migration backlog")
                                         .split(QLatin1Char(' '));
    return words;
}

QString sentence(QRandomGenerator &rng, int words)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out.append(vocabulary().at(int(rng.bounded(vocabulary().size()))));
    return out.join(QLatin1Char(' '));
}

// One line every ~8 seconds, 6 to 16 words each.
QList<Segment> transcript(QRandomGenerator &rng)
{
    const int lines = 40 + int(rng.bounded(220));
    QList<Segment> segments;
    qint64 t = 0;
    for (int i = 0; i < lines; ++i) {
        const qint64 length = 3000 + rng.bounded(9000);
        segments.append({i % 2 ? Speaker::them : Speaker::me, sentence(rng, 6 + int(rng.bounded(10))), t, t + length});
        t += length;
    }
    return segments;
}

} // namespace

Sample::Note makeNote(QRandomGenerator &rng, int i)
{
    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = QStringLiteral("Meeting %1 ").arg(i) + sentence(rng, 3);
    n.savedAt = QDateTime::currentDateTimeUtc().addSecs(-qint64(i) * 3600);
    n.duration = QStringLiteral("%1 min").arg(10 + rng.bounded(50));
    n.transcript = transcript(rng);
    if (i % 2000 == 7)
        (*n.transcript)[3].text += QStringLiteral(" zanzibar");
    n.summaryMarkdown = QStringLiteral("## Decisions\n- ") + sentence(rng, 10) + QStringLiteral("\n## Actions\n- ") + sentence(rng, 10);
    n.summarySections = NoteSummary::sectionsFromMarkdown(*n.summaryMarkdown);
    n.summary = summaryPreview(*n.summaryMarkdown);
    n.userNotes = sentence(rng, 40);
    return n;
}

QDir benchFolder()
{
    return QDir(QDir::temp().filePath(QStringLiteral("velmora-notedata-bench-v1")));
}

QString ensureDatabase()
{
    QDir dir = benchFolder();
    const QString ready = dir.filePath(QStringLiteral("ready"));
    const QString db = dir.filePath(QStringLiteral("data/notes.sqlite"));
    if (!QFile::exists(ready)) {
        dir.removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        auto database = NotesDatabase::open(db);
        QRandomGenerator rng(42);
        for (int i = 0; i < noteCount; ++i) {
            const auto rows = NotesStore::databaseRows(makeNote(rng, i));
            (void)database.value().upsert(rows.note, rows.content, rows.body);
        }
        QFile(ready).open(QIODevice::WriteOnly);
    }
    return db;
}

} // namespace GeneratedNotes

// The notes store over a database of 10,000 generated notes: opening and
// listing, full-text search for a common and a rare word, a full save and
// loading one note's content.
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"
#include "Foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int noteCount = 10000;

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

// A meeting of about 5 to 35 minutes: one line every ~8 seconds, 6 to 16 words each.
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

// Generating the database takes minutes, so it is kept between runs in the
// system's temporary folder (remove it to start over).
struct Fixture
{
    QDir dir{QDir::temp().filePath(QStringLiteral("velmora-notedata-bench-v1"))};
    std::unique_ptr<UserDefaults> defaults;
    QUuid sampleId;

    Fixture()
    {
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
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.ini")));
        const auto rows = NotesDatabase::open(db).value().allNoteRows().value();
        sampleId = QUuid::fromString(rows.at(rows.size() / 2).id);
    }

    NotesStore::Locations locations() const
    {
        return {dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("Trash"))};
    }
};

Fixture &fixture()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Fixture f;
    return f;
}

} // namespace

static void BM_OpenAndList(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        NotesStore store(f.locations(), *f.defaults);
        benchmark::DoNotOptimize(store.notes().size());
    }
}
BENCHMARK(BM_OpenAndList)->Unit(benchmark::kMillisecond);

static void BM_SearchCommonWord(benchmark::State &state)
{
    Fixture &f = fixture();
    NotesStore store(f.locations(), *f.defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.search(QStringLiteral("budget")).size());
}
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond);

static void BM_SearchRareWord(benchmark::State &state)
{
    Fixture &f = fixture();
    NotesStore store(f.locations(), *f.defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.search(QStringLiteral("zanzib")).size());
}
BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMillisecond);

static void BM_FullSave(benchmark::State &state)
{
    Fixture &f = fixture();
    NotesStore store(f.locations(), *f.defaults);
    QRandomGenerator rng(7);
    Sample::Note n = makeNote(rng, 1);
    n.id = f.sampleId;
    n.sessionDirectory = f.dir.filePath(QStringLiteral("data/sessions/2025-03-14T09-05-07Z"));
    for (auto _ : state)
        store.persist(n, NotesStore::allContent);
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

static void BM_HydrateOneNote(benchmark::State &state)
{
    Fixture &f = fixture();
    NotesStore store(f.locations(), *f.defaults);
    for (auto _ : state) {
        store.hydrateNote(f.sampleId);
        store.waitForBackgroundWork();
        store.dehydrateNote(f.sampleId);
    }
}
BENCHMARK(BM_HydrateOneNote)->Unit(benchmark::kMillisecond);

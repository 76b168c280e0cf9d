// The notes store over a database of 10,000 generated notes: opening and
// listing, full-text search for a common and a rare word, a full save and
// loading one note's content.
#include "GeneratedNotes.h"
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

using GeneratedNotes::makeNote;

// State the benchmarks share. `dir` is initialised before the constructor body runs, which needs
// it for the path of the defaults file.
struct Fixture
{
    QDir dir = GeneratedNotes::benchFolder();
    std::unique_ptr<UserDefaults> defaults;
    QUuid sampleId;

    Fixture()
    {
        // Has to come before the open below, which takes the path it returns.
        const QString db = GeneratedNotes::ensureDatabase();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.ini")));
        const auto rows = NotesDatabase::open(db).value().allNoteRows().value();
        // The middle row, index 5,000 of 10,000; the list must not be empty, or even index 0 is
        // out of range.
        sampleId = QUuid::fromString(rows.at(rows.size() / 2).id);
    }

    NotesStore::Locations locations() const
    {
        return {dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("Trash"))};
    }
};

// Built on the first call and kept until exit. The application comes before the fixture, and argc
// and argv are static because QCoreApplication refers to them for its whole life. Each benchmark
// calls this ahead of its loop, so the set-up is not timed.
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
        // Made anew in each pass, so opening and closing the store are both in the measured time.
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
    // A fixed seed, so every run saves the same generated text.
    QRandomGenerator rng(7);
    Sample::Note n = makeNote(rng, 1);
    // The id of a row already in the database, the one BM_HydrateOneNote also loads.
    n.id = f.sampleId;
    n.sessionDirectory = f.dir.filePath(QStringLiteral("data/sessions/2025-03-14T09-05-07Z"));
    for (auto _ : state) {
        if (!store.persist(n, NotesStore::allContent).ok()) {
            state.SkipWithError("the note could not be saved");
            return;
        }
    }
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

static void BM_HydrateOneNote(benchmark::State &state)
{
    Fixture &f = fixture();
    NotesStore store(f.locations(), *f.defaults);
    for (auto _ : state) {
        store.hydrateNote(f.sampleId);
        // Keeps the pass open until the load is done; the dehydrate after it, also timed, lets the
        // next pass load again.
        store.waitForBackgroundWork();
        store.dehydrateNote(f.sampleId);
    }
}
BENCHMARK(BM_HydrateOneNote)->Unit(benchmark::kMillisecond);

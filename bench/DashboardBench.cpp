// The dashboard over 10,000 and 100,000 generated notes: the grouped list
// model's first build and one store change, a palette keystroke (debounce
// over) until its first page of rows stands for a rare and for a common
// word, FTS5's own time for the same ranked first page, the GUI thread's
// share of a keystroke, and reading the rows a scroll step shows.
#include "Dashboard/DashboardNotesModel.h"
#include "Dashboard/NoteSearchEngine.h"
#include "Dashboard/SearchPaletteModel.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"
#include "NoteData/Sqlite.h"
#include "GeneratedNotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <memory>

namespace {

// Runs the delayed call at once: the benchmark measures what follows the debounce.
class ImmediateScheduler final : public DelayScheduler
{
public:
    struct Call final : ScheduledCall
    {
        void cancel() override {}
    };
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds, std::function<void()> fn) override
    {
        fn();
        return std::make_unique<Call>();
    }
};

struct Fixture
{
    // The note-data benchmark's generated notes and database (repeated for larger counts).
    QDir dir;
    QString db;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> store;
    std::unique_ptr<NoteSearchEngine> engine;

    explicit Fixture(int count)
        : dir(GeneratedNotes::benchFolder(count))
        , db(GeneratedNotes::ensureDatabase(count))
    {
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("dashboard-defaults.ini")));
        store = std::make_unique<NotesStore>(
            NotesStore::Locations{dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("Trash"))}, *defaults);
        engine = std::make_unique<NoteSearchEngine>(db);
    }
};

Fixture &fixture(int count)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &f = fixtures[count];
    if (!f)
        f = std::make_unique<Fixture>(count);
    return *f;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// From the last keystroke (the debounce over) until the first page stands;
// `guiMs` is what the GUI thread spent of it.
void keystroke(benchmark::State &state, const QString &word)
{
    Fixture &f = fixture(int(state.range(0)));
    ImmediateScheduler scheduler;
    qint64 rows = 0;
    double guiMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SearchPaletteModel palette(*f.store, f.engine.get(), scheduler, {}, QStringLiteral("keyShortcut"));
        // Waits without spinning, so the thread's CPU time is the GUI's own work.
        QEventLoop wait;
        QObject::connect(&palette, &SearchPaletteModel::searchApplied, &wait, &QEventLoop::quit);
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        state.ResumeTiming();
        const double cpu = threadCpuMs();
        palette.setQuery(word);
        wait.exec();
        guiMs += threadCpuMs() - cpu;
        state.PauseTiming();
        rows = palette.count();
        palette.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["gui_ms"] = guiMs / double(state.iterations());
}

} // namespace

static void BM_ListModelFirstFrame(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        DashboardNotesModel model(*f.store);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["notes"] = double(f.store->noteCount());
}
BENCHMARK(BM_ListModelFirstFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A new note at the top of the store, with and without the dashboard's list
// following it (a fixed count of rounds: taking the note out again is slow).
static void storeChange(benchmark::State &state, bool withModel)
{
    Fixture &f = fixture(int(state.range(0)));
    std::unique_ptr<DashboardNotesModel> model;
    if (withModel)
        model = std::make_unique<DashboardNotesModel>(*f.store);
    for (auto _ : state) {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = QStringLiteral("Fresh note");
        n.savedAt = QDateTime::currentDateTimeUtc();
        n.time = QStringLiteral("now");
        f.store->insertNoteAtTop(n);
        state.PauseTiming();
        (void)f.store->deleteNote(n.id);
        state.ResumeTiming();
    }
}
static void BM_ListModelStoreChange(benchmark::State &state)
{
    storeChange(state, true);
}
BENCHMARK(BM_ListModelStoreChange)->Arg(10000)->Arg(100000)->Iterations(200)->Unit(benchmark::kMillisecond);
static void BM_StoreChangeWithoutList(benchmark::State &state)
{
    storeChange(state, false);
}
BENCHMARK(BM_StoreChangeWithoutList)->Arg(10000)->Arg(100000)->Iterations(200)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystrokeRareWord(benchmark::State &state)
{
    keystroke(state, QStringLiteral("zanzib"));
}
BENCHMARK(BM_SearchKeystrokeRareWord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystrokeCommonWordFirstPage(benchmark::State &state)
{
    keystroke(state, QStringLiteral("budget"));
}
BENCHMARK(BM_SearchKeystrokeCommonWordFirstPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// FTS5 alone, on a connection of its own: the same ranked first page, rowids only.
static void BM_Fts5RankedFirstPageCommonWord(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    auto db = SqliteConnection::open(f.db).value();
    const QString pattern = NotesDatabase::matchPattern(QStringLiteral("budget"));
    qint64 rows = 0;
    for (auto _ : state) {
        auto s = db->prepare(QStringLiteral("SELECT rowid FROM note_fts WHERE note_fts MATCH ?1 AND rank MATCH ?2 "
                                            "ORDER BY rank LIMIT ?3"));
        s.value().bind(1, pattern);
        s.value().bind(2, QStringLiteral("bm25(0.0, 10.0, 5.0, 1.0, 1.0)"));
        s.value().bind(3, qint64(NoteSearchEngine::defaultPageSize));
        rows = 0;
        while (s.value().step() == SqliteStatement::Step::Row)
            ++rows;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Fts5RankedFirstPageCommonWord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One scroll step: the rows of a window of the list, every role a card reads.
static void BM_ScrollGroupedList(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    DashboardNotesModel model(*f.store);
    const QList<int> roles = model.roleNames().keys();
    int top = 0;
    for (auto _ : state) {
        for (int row = top; row < top + 24 && row < model.rowCount(); ++row)
            for (int role : roles)
                benchmark::DoNotOptimize(model.data(model.index(row), role));
        top = (top + 7) % qMax(1, model.rowCount() - 24);
    }
}
BENCHMARK(BM_ScrollGroupedList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

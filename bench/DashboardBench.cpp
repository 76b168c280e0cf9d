// The dashboard over 10,000 generated notes: building the grouped list
// model, one palette keystroke (debounce over) until its first page of rows
// stands, for a rare and for a common word, and reading the rows a scroll
// step of the grouped list shows.
#include "Dashboard/DashboardNotesModel.h"
#include "Dashboard/NoteSearchEngine.h"
#include "Dashboard/SearchPaletteModel.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "GeneratedNotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>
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
    // The note-data benchmark's generated notes and database.
    QDir dir = GeneratedNotes::benchFolder();
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> store;
    std::unique_ptr<NoteSearchEngine> engine;

    Fixture()
    {
        const QString db = GeneratedNotes::ensureDatabase();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("dashboard-defaults.ini")));
        store = std::make_unique<NotesStore>(
            NotesStore::Locations{dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("Trash"))}, *defaults);
        engine = std::make_unique<NoteSearchEngine>(db);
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

void keystroke(benchmark::State &state, const QString &word)
{
    Fixture &f = fixture();
    ImmediateScheduler scheduler;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SearchPaletteModel palette(*f.store, f.engine.get(), scheduler, {}, QStringLiteral("keyShortcut"));
        bool applied = false;
        QObject::connect(&palette, &SearchPaletteModel::searchApplied, [&] { applied = true; });
        state.ResumeTiming();
        palette.setQuery(word);
        QElapsedTimer limit;
        limit.start();
        while (!applied && limit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.PauseTiming();
        rows = palette.count();
        palette.close();
        // Let the cancelled search stop before the next round.
        f.engine->cancel();
        QThread::msleep(1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

} // namespace

static void BM_ListModelBuild(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        DashboardNotesModel model(*f.store);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["notes"] = double(f.store->noteCount());
}
BENCHMARK(BM_ListModelBuild)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystrokeRareWord(benchmark::State &state)
{
    keystroke(state, QStringLiteral("zanzib"));
}
BENCHMARK(BM_SearchKeystrokeRareWord)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystrokeCommonWordFirstPage(benchmark::State &state)
{
    keystroke(state, QStringLiteral("budget"));
}
BENCHMARK(BM_SearchKeystrokeCommonWordFirstPage)->Unit(benchmark::kMillisecond);

// One scroll step: the rows of a window of the list, every role a card reads.
static void BM_ScrollGroupedList(benchmark::State &state)
{
    Fixture &f = fixture();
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
BENCHMARK(BM_ScrollGroupedList)->Unit(benchmark::kMicrosecond);

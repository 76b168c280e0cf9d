// The dashboard over 10,000 generated notes: building the grouped list
// model, one palette keystroke (debounce over) until its first page of rows
// stands, for a rare and for a common word, and reading the rows a scroll
// step of the grouped list shows.
#include "Dashboard/DashboardNotesModel.h"
#include "Dashboard/NoteSearchEngine.h"
#include "Dashboard/SearchPaletteModel.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int noteCount = 10000;

// The same generated notes as the note-data benchmark, so both share one database.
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
    QDir dir{QDir::temp().filePath(QStringLiteral("velmora-notedata-bench-v1"))};
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> store;
    std::unique_ptr<NoteSearchEngine> engine;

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

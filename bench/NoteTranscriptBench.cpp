// A long meeting on the note page: making the transcript rows of 2,000
// lines, and one keystroke in the finished transcript's search. Both run on
// the main thread between frames, so each should stay well under 16 ms.
#include "NoteScreen/ReadyTranscriptTabModel.h"
#include "NoteScreen/TranscriptPanelEntries.h"
#include "NoteScreen/TranscriptRowsModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QList<Segment> longMeeting(int lines)
{
    static const QStringList words{QStringLiteral("budget"), QStringLiteral("planning"), QStringLiteral("review"), QStringLiteral("hiring"), QStringLiteral("design"), QStringLiteral("numbers"), QStringLiteral("thursday"), QStringLiteral("sheet")};
    QList<Segment> segments;
    segments.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        QStringList text;
        for (int w = 0; w < 14; ++w)
            text << words.at((i * 7 + w * 3) % words.size());
        segments.append({i % 2 ? Speaker::them : Speaker::me, text.join(u' '), qint64(i) * 4000, qint64(i) * 4000 + 3500});
    }
    return segments;
}

void BM_BuildRows(benchmark::State &state)
{
    const auto segments = longMeeting(int(state.range(0)));
    for (auto _ : state) {
        TranscriptRowsModel rows;
        rows.setRows(TranscriptPanel::entries(segments));
        benchmark::DoNotOptimize(rows.count());
    }
}
BENCHMARK(BM_BuildRows)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State &state)
{
    TranscriptRowsModel source;
    source.setRows(TranscriptPanel::entries(longMeeting(int(state.range(0)))));
    ReadyTranscriptTabModel tab;
    tab.setSource(&source);
    const QStringList queries{QStringLiteral("b"), QStringLiteral("bu"), QStringLiteral("bud"), QStringLiteral("")};
    int i = 0;
    for (auto _ : state) {
        tab.setQuery(queries.at(i++ % queries.size()));
        benchmark::DoNotOptimize(tab.matches()->count());
    }
}
BENCHMARK(BM_FilterKeystroke)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

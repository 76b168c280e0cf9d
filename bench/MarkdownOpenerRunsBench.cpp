// Inline parsing of lines made of constructs that never close: runs of "[",
// "[a](", "![[" and "[[a", and backtick runs of growing length. Each must
// cost time linear in the line; a keystroke at the end of such a line goes
// through the editor's incremental token path.

#include "MarkdownBenchSupport.h"
#include "Parsing/InlineParser.h"
#include "Parsing/MarkdownToken.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace DazidozeRizova;

namespace {

QString growingBackticks(qsizetype bytes)
{
    QString out;
    for (int len = 1; out.size() < bytes; ++len)
        out += QString(len, u'`') + u'a';
    out.truncate(bytes);
    return out;
}

const QString units[] = {QStringLiteral("["), QStringLiteral("[a]("), QStringLiteral("![["), QStringLiteral("[[a")};

void BM_InlineOpenerRun(benchmark::State &state)
{
    const QString line = MarkdownBench::repeated(units[state.range(0)], state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(InlineParser::parse(line));
    state.SetLabel(units[state.range(0)].toStdString());
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(1));
}
BENCHMARK(BM_InlineOpenerRun)
    ->ArgsProduct({{0, 1, 2, 3}, {100 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

void BM_InlineGrowingBackticks(benchmark::State &state)
{
    const QString line = growingBackticks(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(InlineParser::parse(line));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_InlineGrowingBackticks)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// Type a letter at the end of one long line of "[", then delete it.
void BM_KeystrokeAtEndOfOpenerRun(benchmark::State &state)
{
    QString text = MarkdownBench::repeated(QStringLiteral("["), state.range(0));
    parseDocumentCached(text);
    MarkdownBench::Keystroke keystroke(text);
    for (auto _ : state) {
        keystroke();
        benchmark::DoNotOptimize(parseDocumentCached(text));
    }
}
BENCHMARK(BM_KeystrokeAtEndOfOpenerRun)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

// The styling of a 100 KB note: the full pass over the whole text (opening a
// note, and again with its tables drawn), and the pass after one keystroke
// (the tokens of the edited text and the styling of the edited paragraph),
// with the installed fonts; and the same two passes over one paragraph of
// nothing but inline formulas, and over one line of openers that never close
// (brackets, links and wiki links being typed, display formulas side by side).

#include "MarkdownBenchSupport.h"
#include "MarkdownCorpus.h"
#include "Parsing/MarkdownToken.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/TextGeometry.h"

#include <benchmark/benchmark.h>

#include <iterator>

using namespace DazidozeRizova;

namespace {

FullStylingInput input(const QString &text, QList<TextRange> dirty, qint64 caret, const TextMeasurer &measurer,
                       EmbeddedImageCache &cache, TablePictureCache *tables = nullptr)
{
    FullStylingInput in;
    in.text = text;
    in.dirtyRanges = std::move(dirty);
    in.fontName = QStringLiteral("Inter");
    in.fontSize = 15;
    in.caret = caret;
    in.tokens = parseDocumentCached(text);
    in.activeTokenIndices = activeTokenIndices(caret, 0, *in.tokens, text, false);
    in.configuration = MarkdownEditorConfiguration::defaults();
    in.layout = MarkdownStyler::Layout{650, 0, 2};
    in.measurer = &measurer;
    in.imageCache = &cache;
    in.tableCache = tables;
    return in;
}

void BM_FullStylingPass100KB(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(100 * 1024);
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    for (auto _ : state)
        benchmark::DoNotOptimize(applyFullStyling(input(text, {{0, text.size()}}, 0, measurer, cache)));
    state.SetLabel(std::to_string(text.size()) + " UTF-16 units");
}
BENCHMARK(BM_FullStylingPass100KB)->Unit(benchmark::kMillisecond);

// The full pass again, with the table pictures kept from the pass before,
// as the editor restyles a whole open note (a new fence, a switch back).
void BM_FullStylingPassAgain100KB(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(100 * 1024);
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    TablePictureCache tables;
    applyFullStyling(input(text, {{0, text.size()}}, 0, measurer, cache, &tables));
    for (auto _ : state)
        benchmark::DoNotOptimize(applyFullStyling(input(text, {{0, text.size()}}, 0, measurer, cache, &tables)));
}
BENCHMARK(BM_FullStylingPassAgain100KB)->Unit(benchmark::kMillisecond);

// Type a letter in a paragraph in the middle of the note, then delete it;
// each keystroke tokenizes the new text and restyles the edited paragraph.
void BM_KeystrokeStylingPass100KB(benchmark::State &state)
{
    QString text = MarkdownCorpus::corpus(100 * 1024);
    const qsizetype at = text.indexOf(u"## Action items", text.size() / 2) - 3;
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text);
    MarkdownBench::Keystroke keystroke(text, at);
    for (auto _ : state) {
        keystroke();
        const TextRange paragraph = paragraphRangeFor(text, {at, 1});
        benchmark::DoNotOptimize(applyFullStyling(input(text, {paragraph}, at + 1, measurer, cache)));
    }
}
BENCHMARK(BM_KeystrokeStylingPass100KB)->Unit(benchmark::kMillisecond);

// One paragraph made only of inline formulas ("$x^2$ "), of 100 KB and 1 MB:
// the full pass and the pass after a keystroke at its end. Both must cost
// time linear in the paragraph.
QString formulaRun(qsizetype bytes)
{
    return MarkdownBench::repeated(QStringLiteral("$x^2$ "), bytes - bytes % 6);
}

void BM_FullStylingInlineFormulaRun(benchmark::State &state)
{
    const QString text = formulaRun(state.range(0));
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text); // the tokens of an open note are at hand, as in the 100 KB pass
    for (auto _ : state)
        benchmark::DoNotOptimize(applyFullStyling(input(text, {{0, text.size()}}, 0, measurer, cache)));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FullStylingInlineFormulaRun)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_KeystrokeStylingInlineFormulaRun(benchmark::State &state)
{
    QString text = formulaRun(state.range(0));
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text);
    MarkdownBench::Keystroke keystroke(text);
    for (auto _ : state) {
        keystroke();
        const TextRange paragraph = paragraphRangeFor(text, {text.size() - 1, 1});
        benchmark::DoNotOptimize(applyFullStyling(input(text, {paragraph}, text.size(), measurer, cache)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_KeystrokeStylingInlineFormulaRun)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// One line of one opener repeated: the full pass at 1 MB and the pass after
// a keystroke at its end at 100 KB. Both must cost time linear in the line.
const QString openerUnits[] = {QStringLiteral("["),  QStringLiteral("[[a"), QStringLiteral("[a]("),
                               QStringLiteral("![["), QStringLiteral("(["),  QStringLiteral("[a|"),
                               QStringLiteral("[a]"), QStringLiteral("$$a$$ "), QStringLiteral("**a"),
                               QStringLiteral("`"),   QStringLiteral("~~a"),  QStringLiteral("==a")};
constexpr int openerUnitCount = int(std::size(openerUnits));

void BM_FullStylingOpenerRun(benchmark::State &state)
{
    const QString &unit = openerUnits[state.range(0)];
    const QString text = MarkdownBench::repeated(unit, state.range(1));
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(applyFullStyling(input(text, {{0, text.size()}}, 0, measurer, cache)));
    state.SetLabel(unit.toStdString());
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(1));
}
BENCHMARK(BM_FullStylingOpenerRun)
    ->ArgsProduct({benchmark::CreateDenseRange(0, openerUnitCount - 1, 1), {1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

void BM_KeystrokeStylingOpenerRun(benchmark::State &state)
{
    const QString &unit = openerUnits[state.range(0)];
    QString text = MarkdownBench::repeated(unit, state.range(1));
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text);
    MarkdownBench::Keystroke keystroke(text);
    for (auto _ : state) {
        keystroke();
        const TextRange paragraph = paragraphRangeFor(text, {text.size() - 1, 1});
        benchmark::DoNotOptimize(applyFullStyling(input(text, {paragraph}, text.size(), measurer, cache)));
    }
    state.SetLabel(unit.toStdString());
}
BENCHMARK(BM_KeystrokeStylingOpenerRun)
    ->ArgsProduct({benchmark::CreateDenseRange(0, openerUnitCount - 1, 1), {100 * 1024}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return MarkdownBench::runWithGuiApplication(argc, argv); }

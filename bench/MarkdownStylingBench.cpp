// The styling of a 100 KB note: the full pass over the whole text (opening a
// note), and the pass after one keystroke (the tokens of the edited text and
// the styling of the edited paragraph), with the installed fonts.

#include "MarkdownCorpus.h"
#include "Parsing/MarkdownToken.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/TextGeometry.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace DazidozeRizova;

namespace {

FullStylingInput input(const QString &text, QList<TextRange> dirty, qint64 caret, const TextMeasurer &measurer,
                       EmbeddedImageCache &cache)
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

// Type a letter in a paragraph in the middle of the note, then delete it;
// each keystroke tokenizes the new text and restyles the edited paragraph.
void BM_KeystrokeStylingPass100KB(benchmark::State &state)
{
    QString text = MarkdownCorpus::corpus(100 * 1024);
    const qsizetype at = text.indexOf(u"## Action items", text.size() / 2) - 3;
    const FontMetricsTextMeasurer measurer;
    EmbeddedImageCache cache;
    parseDocumentCached(text);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            text.remove(at, 1);
        else
            text.insert(at, u'x');
        typed = !typed;
        const TextRange paragraph = paragraphRangeFor(text, {at, 1});
        benchmark::DoNotOptimize(applyFullStyling(input(text, {paragraph}, at + 1, measurer, cache)));
    }
}
BENCHMARK(BM_KeystrokeStylingPass100KB)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need the GUI application object.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

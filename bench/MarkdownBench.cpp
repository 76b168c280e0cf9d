// Markdown engine speed: HTML rendering throughput on a realistic corpus of
// notes beside two C markdown libraries (loaded at run time when installed,
// skipped otherwise); our time over md4c's measured side by side in one run,
// on the notes and on a corpus of every construct the engine reads (counter
// "ratio"); and the incremental token path for one keystroke in a long note.

#include "MarkdownBenchSupport.h"
#include "MarkdownCorpus.h"
#include "Parsing/BlockScanner.h"
#include "Parsing/MarkdownHTMLRenderer.h"
#include "Parsing/MarkdownToken.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdlib>

using namespace DazidozeRizova;

namespace {

using MarkdownCorpus::corpus;

const QString &megabyteCorpus()
{
    static const QString text = corpus(1 << 20);
    return text;
}

void BM_EngineMarkdownToHTML(benchmark::State &state)
{
    const QString &text = megabyteCorpus();
    const qint64 bytes = text.toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownHTMLRenderer::render(text));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EngineMarkdownToHTML)->Unit(benchmark::kMillisecond);

using Md4cHtml = int (*)(const char *, unsigned, void (*)(const char *, unsigned, void *), void *, unsigned, unsigned);
using CmarkToHtml = char *(*)(const char *, size_t, int);

void *symbol(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, name) : nullptr;
}

void BM_Md4cMarkdownToHTML(benchmark::State &state)
{
    const auto render = reinterpret_cast<Md4cHtml>(symbol("libmd4c-html.so.0", "md_html"));
    if (!render) {
        state.SkipWithError("libmd4c-html is not installed");
        return;
    }
    const QByteArray utf8 = megabyteCorpus().toUtf8();
    // Tables, strikethrough and task lists, the constructs the notes use.
    const unsigned flags = 0x0100 | 0x0200 | 0x0800;
    for (auto _ : state) {
        QByteArray out;
        render(
            utf8.constData(), unsigned(utf8.size()),
            [](const char *data, unsigned size, void *user) { static_cast<QByteArray *>(user)->append(data, qsizetype(size)); },
            &out, flags, 0);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_Md4cMarkdownToHTML)->Unit(benchmark::kMillisecond);

// Our time over md4c's, both measured in this run on the same texts: each
// iteration renders two texts of one kind (differing seeds) with each engine
// by turns, so a busy machine slows both sides alike and the engine's cache
// of the last text's blocks never serves a run. md4c reads the constructs we
// read beyond its defaults: tables, strikethrough, task lists, formulas and
// wiki links. Each side writes into room made for twice its text, so
// neither pays for a growing buffer in the other's wake. The counter "ratio"
// is the figure; iteration time is ours.
template<typename MakeText>
void markdownToHTMLAgainstMd4c(benchmark::State &state, MakeText makeText)
{
    const auto md4c = reinterpret_cast<Md4cHtml>(symbol("libmd4c-html.so.0", "md_html"));
    if (!md4c) {
        state.SkipWithError("libmd4c-html is not installed");
        return;
    }
    const std::array<QString, 2> texts{makeText(1), makeText(2)};
    const std::array<QByteArray, 2> utf8{texts[0].toUtf8(), texts[1].toUtf8()};
    const unsigned flags = 0x0100 | 0x0200 | 0x0800 | 0x1000 | 0x2000;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        Clock::duration iteration{};
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(MarkdownHTMLRenderer::render(texts[k]));
            const auto middle = Clock::now();
            QByteArray out;
            out.reserve(2 * utf8[k].size());
            md4c(
                utf8[k].constData(), unsigned(utf8[k].size()),
                [](const char *data, unsigned size, void *user) { static_cast<QByteArray *>(user)->append(data, qsizetype(size)); },
                &out, flags, 0);
            benchmark::DoNotOptimize(out);
            const auto end = Clock::now();
            iteration += middle - start;
            theirs += end - middle;
        }
        ours += iteration;
        state.SetIterationTime(std::chrono::duration<double>(iteration).count());
    }
    state.counters["ratio"] = double(ours.count()) / double(theirs.count());
    state.counters["md4c_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(theirs).count() / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * (utf8[0].size() + utf8[1].size()));
}

// The notes corpus, 1 MiB a text.
void BM_AgainstMd4cNotes(benchmark::State &state)
{
    markdownToHTMLAgainstMd4c(state, [](quint32 seed) { return corpus(1 << 20, seed); });
}
BENCHMARK(BM_AgainstMd4cNotes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every construct the engine reads, 2 MiB a text.
void BM_AgainstMd4cMixed(benchmark::State &state)
{
    markdownToHTMLAgainstMd4c(state, [](quint32 seed) { return MarkdownCorpus::mixedCorpus(2 << 20, seed); });
}
BENCHMARK(BM_AgainstMd4cMixed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CmarkGfmMarkdownToHTML(benchmark::State &state)
{
    const auto render = reinterpret_cast<CmarkToHtml>(symbol("libcmark-gfm.so.0.29.0.gfm.6", "cmark_markdown_to_html"));
    if (!render) {
        state.SkipWithError("libcmark-gfm is not installed");
        return;
    }
    const QByteArray utf8 = megabyteCorpus().toUtf8();
    for (auto _ : state) {
        char *html = render(utf8.constData(), size_t(utf8.size()), 0);
        benchmark::DoNotOptimize(html);
        std::free(html);
    }
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_CmarkGfmMarkdownToHTML)->Unit(benchmark::kMillisecond);

// One keystroke in the middle of a 100 KB note: type a letter, then delete
// it, as the editor's styling asks for the tokens after every edit.
void BM_KeystrokeTokens100KB(benchmark::State &state)
{
    QString text = corpus(100 * 1024);
    const qsizetype at = text.indexOf(u"## Action items", text.size() / 2) - 3;
    parseDocumentCached(text);
    MarkdownBench::Keystroke keystroke(text, at);
    for (auto _ : state) {
        keystroke();
        benchmark::DoNotOptimize(parseDocumentCached(text));
    }
}
BENCHMARK(BM_KeystrokeTokens100KB)->Unit(benchmark::kMicrosecond);

// The same note tokenized from scratch, for comparison.
void BM_FullTokens100KB(benchmark::State &state)
{
    const QString text = corpus(100 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenizeAll(scanBlocks(text), text));
}
BENCHMARK(BM_FullTokens100KB)->Unit(benchmark::kMicrosecond);

} // namespace

// Markdown engine speed: HTML rendering throughput on a realistic corpus of
// notes beside two C markdown libraries (loaded at run time when installed,
// skipped otherwise), and the incremental token path for one keystroke in a
// long note.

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

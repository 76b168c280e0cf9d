// Opening a 100 KB note, to its first screen laid out as the view measures
// it (the rest is laid out a stretch a turn after), the whole of that, and
// a keystroke in the editor on it: the edit reaches the
// coordinator through the document's change notification, which converts
// the text back to storage form, restyles the touched paragraphs, applies
// the runs as formats and lays the edited paragraph out again. Goal: well
// inside one 16 ms frame. Besides, the spelling marks of one screen of a
// 1 MB note, as one paint asks for them: their cost must follow the screen,
// not the note.

#include "Editor/DocumentTextView.h"
#include "Editor/NativeTextViewCoordinator.h"
#include "Editor/SpellChecker.h"
#include "MarkdownBenchSupport.h"
#include "MarkdownCorpus.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <benchmark/benchmark.h>

using namespace DazidozeRizova;

namespace {

struct Editor {
    DocumentTextView view{650};
    NativeTextViewCoordinator coordinator;
    explicit Editor(const QString &text, bool wholeLayout = false)
    {
        coordinator.fontName = QStringLiteral("Inter");
        coordinator.fontSize = 15;
        coordinator.documentId = QStringLiteral("bench");
        coordinator.writeText = [](const QString &, const QString &) {};
        view.coordinator = &coordinator;
        coordinator.attach(&view);
        // The Qt Quick text item measures the whole document after every
        // change it hears of.
        QObject::connect(&view.doc, &QTextDocument::contentsChanged, &coordinator,
                         [this] { view.doc.documentLayout()->documentSize(); });
        // Opening a note is a switch of document, as the editor makes it.
        coordinator.restyleDocument(text, true, true);
        view.doc.documentLayout()->documentSize();
        if (wholeLayout)
            while (coordinator.revealLayoutStep())
                view.doc.documentLayout()->documentSize();
    }
};

void BM_OpenNote100KB(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(100 * 1024);
    for (auto _ : state) {
        Editor e(text);
        benchmark::DoNotOptimize(e.view.doc.characterCount());
    }
    state.SetLabel(std::to_string(text.size()) + " UTF-16 units");
}
BENCHMARK(BM_OpenNote100KB)->Unit(benchmark::kMillisecond);

// Opening and then every later stretch laid out: what the turns after the
// first screen cost in all.
void BM_OpenNote100KBWholeLayout(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(100 * 1024);
    for (auto _ : state) {
        Editor e(text, true);
        benchmark::DoNotOptimize(e.view.doc.characterCount());
    }
}
BENCHMARK(BM_OpenNote100KBWholeLayout)->Unit(benchmark::kMillisecond);

// Type a letter in a paragraph in the middle of the note, then delete it.
void BM_KeystrokeToRestyledText100KB(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(100 * 1024);
    Editor e(text, true);
    const qint64 at = text.indexOf(u"## Action items", text.size() / 2) - 3;
    e.view.selection = {at, 0};
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            e.view.backspace();
        else
            e.view.type(QStringLiteral("x"));
        typed = !typed;
        // What the next frame needs: the edited paragraph laid out again.
        const QTextBlock block = e.view.doc.findBlock(int(at));
        benchmark::DoNotOptimize(e.view.doc.documentLayout()->blockBoundingRect(block));
        QCoreApplication::processEvents(); // the host write of the turn after
    }
    state.SetLabel(std::to_string(e.coordinator.lastStyledRanges.size()) + " ranges restyled");
}
BENCHMARK(BM_KeystrokeToRestyledText100KB)->Unit(benchmark::kMillisecond);

// Marks every word of an odd length, so a screen holds many marks.
class OddLengthSpelling final : public SpellChecker {
public:
    bool isCorrect(const QString &word) override { return word.size() % 2 == 0; }
    QStringList suggestions(const QString &) override { return {}; }
};

void BM_SpellingMarksOfOneScreen(benchmark::State &state)
{
    const QString text = MarkdownCorpus::corpus(state.range(0));
    Editor e(text);
    e.coordinator.spellChecker = std::make_shared<OddLengthSpelling>();
    // About one screen's worth of text, in the middle of the note.
    const TextRange screen{text.size() / 2, 3000};
    qsizetype marks = 0;
    for (auto _ : state)
        marks = e.coordinator.misspelledWords(screen).size();
    state.SetLabel(std::to_string(marks) + " marks");
}
BENCHMARK(BM_SpellingMarksOfOneScreen)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return MarkdownBench::runWithGuiApplication(argc, argv); }

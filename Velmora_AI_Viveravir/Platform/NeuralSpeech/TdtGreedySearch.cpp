/*
 * Decodes an utterance greedily into steps, then joins the steps into text and timed words. The
 * search asks for fresh scores after each accept(), since the accepted token changes the
 * prediction state. The transcript is built from the steps, the vocabulary and the frame length,
 * without the scorer.
 */
#include "TdtGreedySearch.h"

#include <algorithm>

namespace {

int argmax(const float *values, int count)
{
    // The strict comparison below lets the first of equal scores win; count must be at least 1.
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (values[i] > values[best])
            best = i;
    return best;
}

const QChar kWordStart(0x2581);

} // namespace

std::vector<TdtStep> greedyTdtSearch(TdtScorer &scorer, const TdtSearchParameters &parameters)
{
    std::vector<TdtStep> steps;
    const int blank = parameters.tokenOutputs - 1;
    const int frames = scorer.frameCount();
    const int maxSymbols = std::max(1, parameters.maxSymbolsPerFrame);
    int t = 0;
    while (t < frames) {
        int symbols = 0;
        for (;;) {
            const float *s = scorer.scores(t);
            const int token = argmax(s, parameters.tokenOutputs);
            const int duration =
                parameters.durations[size_t(argmax(s + parameters.tokenOutputs, int(parameters.durations.size())))];
            // A blank is neither recorded nor accepted, so the prediction state carries over to
            // the next frame.
            if (token == blank) {
                t += std::max(duration, 1);
                break;
            }
            steps.push_back({token, t, duration});
            scorer.accept(token);
            if (duration > 0) {
                t += duration;
                break;
            }
            if (++symbols == maxSymbols) {
                t += 1;
                break;
            }
        }
    }
    return steps;
}

SpeechTranscript assembleTranscript(const std::vector<TdtStep> &steps, const QStringList &vocabulary,
                                    double frameSeconds)
{
    SpeechTranscript out;
    out.steps = steps;
    for (const TdtStep &step : steps) {
        if (step.token < 0 || step.token >= vocabulary.size())
            continue;
        const QString &piece = vocabulary.at(step.token);
        const double start = step.frame * frameSeconds;
        // With frames of 0.08 s, a piece at frame 10 with duration 0 runs from 0.80 to 0.88.
        const double end = (step.frame + std::max(step.duration, 1)) * frameSeconds;
        if (piece.startsWith(kWordStart) || out.words.empty()) {
            QString text = piece;
            while (text.startsWith(kWordStart))
                text.remove(0, 1);
            out.words.push_back({text, start, end});
        } else {
            out.words.back().text += piece;
            out.words.back().end = end;
        }
        QString spaced = piece;
        spaced.replace(kWordStart, QLatin1Char(' '));
        out.text += spaced;
    }
    // A lone word mark opens an empty word that a later piece may still fill, so empty words can
    // be dropped just here, at the end.
    out.words.erase(std::remove_if(out.words.begin(), out.words.end(), [](const TimedWord &w) { return w.text.isEmpty(); }),
                    out.words.end());
    out.text = out.text.trimmed();
    return out;
}

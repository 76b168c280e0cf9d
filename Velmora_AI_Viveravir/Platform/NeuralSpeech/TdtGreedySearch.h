#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One emitted piece: its token, the encoder frame it was emitted at and the
// duration (in frames) the joint predicted with it.
struct TdtStep
{
    int token = 0;
    int frame = 0;
    int duration = 0;
    bool operator==(const TdtStep &) const = default;
};

// What the greedy search asks of the joint network: the outputs at a frame
// for the current prediction state (token scores with the blank last, then
// one score per duration), and the prediction network's step past an
// emitted token.
class TdtScorer
{
public:
    virtual ~TdtScorer() = default;
    virtual int frameCount() const = 0;
    virtual const float *scores(int frame) = 0;
    virtual void accept(int token) = 0;
};

struct TdtSearchParameters
{
    int tokenOutputs = 0;       // vocabulary + the blank, which is the last
    std::vector<int> durations; // frames each duration output advances
    int maxSymbolsPerFrame = 10;
};

// Greedy token-and-duration decoding: at each frame the best token and the
// best duration; a token feeds the prediction network, the duration moves
// the frame on. A blank always moves on at least one frame (the state it
// would see again is the same), and after maxSymbolsPerFrame tokens at one
// frame the search moves on one frame, so it always ends.
std::vector<TdtStep> greedyTdtSearch(TdtScorer &scorer, const TdtSearchParameters &parameters);

struct TimedWord
{
    QString text;
    double start = 0; // seconds
    double end = 0;
};

struct SpeechTranscript
{
    QString text;
    std::vector<TimedWord> words;
    std::vector<TdtStep> steps;
};

// Joins SentencePiece pieces ("\u2581" starts a word) into text and words
// with their times: a piece spans from its frame to its frame plus its
// duration (at least one frame).
SpeechTranscript assembleTranscript(const std::vector<TdtStep> &steps, const QStringList &vocabulary,
                                    double frameSeconds);

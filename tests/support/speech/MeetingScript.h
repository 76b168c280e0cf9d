#pragma once

// The two-sided meeting that the live-recording tests and benchmarks speak
// with flite, and the capture they drive by hand with its samples.
#include "NoteData/Transcript.h"
#include "Recording/State/CaptureAdapters.h"
#include "Recording/Transcription/BleedGate.h"

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <optional>

struct MeetingTurn
{
    Speaker speaker;
    QString text;
};

inline const QList<MeetingTurn> &meetingScript()
{
    static const QList<MeetingTurn> turns = {
        {Speaker::me, QStringLiteral("good morning are you ready to start the meeting")},
        {Speaker::them, QStringLiteral("yes we can begin with the budget for next year")},
        {Speaker::me, QStringLiteral("the budget looks good but travel costs are too high")},
        {Speaker::them, QStringLiteral("we can cut travel and hold more video calls")},
        {Speaker::me, QStringLiteral("that sounds fine please send me the new numbers")},
        {Speaker::them, QStringLiteral("i will send the report to the whole team on friday")},
        {Speaker::me, QStringLiteral("thank you we should ship the release next week")},
        {Speaker::them, QStringLiteral("great the meeting is over see you on monday")},
    };
    return turns;
}

// The share of the line's significant words found in the text.
inline double wordShare(const QString &line, const QString &text)
{
    const QStringList words = BleedGate::significantWords(line);
    const QStringList known = BleedGate::significantWords(text);
    if (words.isEmpty())
        return 0;
    int found = 0;
    for (const QString &w : words)
        found += known.contains(w) ? 1 : 0;
    return double(found) / double(words.size());
}

// The longest run of the line's words that all come from `other` and not from
// `own`: three in a row are more than a misheard word, they are the other
// turn's words appended to the line.
inline int longestForeignRun(const QString &line, const QString &own, const QString &other)
{
    const QStringList mine = BleedGate::significantWords(own);
    const QStringList theirs = BleedGate::significantWords(other);
    int run = 0, longest = 0;
    for (const QString &w : BleedGate::significantWords(line)) {
        run = theirs.contains(w) && !mine.contains(w) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Capture whose samples the caller feeds in itself.
class HandMicrophone final : public MicrophoneCapture
{
public:
    void start(const std::optional<QString> &) override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    void setPaused(bool) override {}
    std::optional<QString> lastError() const override { return std::nullopt; }
    bool running = false;
};

class HandSystemAudio final : public SystemAudioSource
{
public:
    std::optional<QString> createTapAndAggregateDevice() override { return std::nullopt; }
    std::optional<QString> start(const QString &) override { return std::nullopt; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    void setRunning(bool value) override { running = value; }
    void setPaused(bool) override {}
    bool running = false;
};

// What pocketsphinx's batch decoder hears in a WAV file, with the model in
// `modelDir`; none when the decoder did not finish within two minutes.
inline std::optional<QString> batchDecodeWav(const QString &wav, const QString &modelDir)
{
    QProcess decoder;
    decoder.start(QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")),
                  {QStringLiteral("-infile"), wav, QStringLiteral("-hmm"), modelDir + QStringLiteral("/en-us"), QStringLiteral("-lm"),
                   modelDir + QStringLiteral("/en-us.lm.bin"), QStringLiteral("-dict"), modelDir + QStringLiteral("/cmudict-en-us.dict"),
                   QStringLiteral("-logfn"), QStringLiteral("/dev/null")});
    if (!decoder.waitForFinished(120000))
        return std::nullopt;
    return QString::fromUtf8(decoder.readAllStandardOutput()).simplified();
}

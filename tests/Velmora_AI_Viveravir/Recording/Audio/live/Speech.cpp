/*
 * Turns text into speech samples, stores samples as a WAV file, and turns samples back into words
 * that are scored against the expected text. Callers should ask available() first, because
 * synthesize() and recognize() answer a failure only with an empty result.
 */
#include "Speech.h"

#include "FliteSpeech.h"
#include "Recording/Audio/WAVWriter.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <pocketsphinx.h>

namespace Speech {

// Writes to why only when it returns false, so the pointer must be valid but its text means
// nothing after a true result.
bool available(QString *why)
{
    if (!FliteSpeech::available()) {
        *why = QStringLiteral("flite is not installed");
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR "/en-us"))) {
        *why = QStringLiteral("the pocketsphinx en-us model is not installed");
        return false;
    }
    return true;
}

std::vector<std::int16_t> synthesize(const QString &voice, const QString &text, double padSeconds)
{
    auto samples = FliteSpeech::speak(voice, text);
    if (!samples)
        return {};
    // Silence is zero samples: 0.5 s at 16 kHz appends 8000 of them.
    samples->insert(samples->end(), std::size_t(padSeconds * FliteSpeech::sampleRate), 0);
    return std::move(*samples);
}

bool writeWav(const QString &path, const std::vector<std::int16_t> &samples, std::uint32_t rate)
{
    WAVWriter w(path, rate);
    // open() and finalize() give a true value on failure. finalize() comes first in the return
    // expression below, so it runs even after a failed append.
    if (w.open())
        return false;
    const bool written = w.appendInt16(samples.data(), samples.size());
    return !w.finalize() && written;
}

QStringList recognize(const std::vector<std::int16_t> &samples16k)
{
    const QByteArray model = VELMORA_POCKETSPHINX_MODEL_DIR;
    const QByteArray hmm = model + "/en-us";
    const QByteArray lm = model + "/en-us.lm.bin";
    const QByteArray dict = model + "/cmudict-en-us.dict";
    cmd_ln_t *config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict", dict.constData(),
                                   "-logfn", "/dev/null", nullptr);
    if (!config)
        return {};
    ps_decoder_t *ps = ps_init(config);
    QStringList words;
    if (ps) {
        ps_start_utt(ps);
        ps_process_raw(ps, samples16k.data(), samples16k.size(), FALSE, TRUE);
        ps_end_utt(ps);
        std::int32_t score = 0;
        // The decoder owns the hypothesis string, so it is copied into words before ps_free().
        if (const char *hyp = ps_get_hyp(ps, &score))
            words = QString::fromUtf8(hyp).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ps_free(ps);
    }
    cmd_ln_free_r(config);
    return words;
}

double wordRecall(const QString &expected, const QStringList &heard)
{
    const QStringList want = expected.toLower().remove(QRegularExpression(QStringLiteral("[^a-z ]"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (want.isEmpty())
        return 0;
    int found = 0;
    // Word order is ignored and a repeated word counts each time: "the red the blue" against "the
    // red" scores 3 of 4, or 0.75.
    for (const QString &w : want)
        found += heard.contains(w) ? 1 : 0;
    return double(found) / double(want.size());
}

} // namespace Speech

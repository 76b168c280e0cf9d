#include "Platform/Speech/PocketSphinxRecognizer.h"

#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <pocketsphinx.h>
#include <err.h>
#include <cmn.h>
#include <feat.h>
#include <fe.h>
#include <ckd_alloc.h>

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr const char *acousticFolder = "en-us";
constexpr const char *languageModel = "en-us.lm.bin";
constexpr const char *dictionary = "cmudict-en-us.dict";

// sphinxbase keeps its log stream and parts of its start-up in process-wide
// state, so decoders are created one at a time and its chatter is switched
// off once.
std::mutex &initLock()
{
    static std::mutex lock;
    return lock;
}

short toInt16(float sample)
{
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    return short(std::lrintf(clipped * 32767.0f));
}

cmd_ln_t *configFor(const QByteArray &hmm, const QByteArray &lm, const QByteArray &dict,
                    PocketSphinxRecognizer::Search search = PocketSphinxRecognizer::Search::thorough)
{
    QList<QByteArray> args{"-hmm", hmm, "-lm", lm, "-dict", dict};
    for (const QString &setting : PocketSphinxRecognizer::decoderSettings(search))
        args << setting.toLatin1();
    std::vector<char *> argv{const_cast<char *>("pocketsphinx")};
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    return cmd_ln_parse_r(nullptr, ps_args(), int(argv.size()), argv.data(), TRUE);
}

// pocketsphinx reads past the end of some damaged model files (a truncated
// language model, for one) instead of refusing them. The first load of a
// folder is therefore tried in a separate process, so a damaged download can
// only fail the load, never take the application down. The probe is this same
// program started afresh (fork alone is not safe here: other threads may hold
// allocator locks that the child would wait on forever); it recognises the
// probe environment before main and exits with the result.
constexpr const char *probeHmm = "VELMORA_SPEECH_PROBE_HMM";
constexpr const char *probeLm = "VELMORA_SPEECH_PROBE_LM";
constexpr const char *probeDict = "VELMORA_SPEECH_PROBE_DICT";

struct ProbeEntry
{
    ProbeEntry()
    {
        const char *hmm = std::getenv(probeHmm);
        const char *lm = std::getenv(probeLm);
        const char *dict = std::getenv(probeDict);
        if (!hmm || !lm || !dict)
            return;
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        cmd_ln_t *config = configFor(hmm, lm, dict);
        _exit(config && ps_init(config) ? 0 : 1);
    }
};
const ProbeEntry probeEntry;

bool loadsInChild(const QByteArray &hmm, const QByteArray &lm, const QByteArray &dict)
{
    QByteArrayList env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("VELMORA_SPEECH_PROBE_"))
            env << entry;
    }
    env << QByteArray(probeHmm) + '=' + hmm << QByteArray(probeLm) + '=' + lm << QByteArray(probeDict) + '=' + dict;
    // Leak checking in the probe would only report pocketsphinx's own buffers.
    env << QByteArrayLiteral("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char *> envp;
    for (QByteArray &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char *argv[] = {self, nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, self, nullptr, nullptr, argv, envp.data()) != 0)
        return true; // no probe possible; the real load still checks what it can
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

PocketSphinxRecognizer::PocketSphinxRecognizer(Segmenting segmenting, Search search) : m_segmenting(segmenting), m_search(search) {}

PocketSphinxRecognizer::~PocketSphinxRecognizer()
{
    if (m_decoder)
        ps_free(m_decoder);
}

StreamingSpeechRecognizerFactory PocketSphinxRecognizer::factory(Segmenting segmenting, Search search)
{
    return [segmenting, search] { return std::make_unique<PocketSphinxRecognizer>(segmenting, search); };
}

QStringList PocketSphinxRecognizer::decoderSettings(Search search)
{
    QStringList settings{
        // The search keeps at most this many HMMs active per frame (default
        // 30000). In the quiet right after speech, and in the digital silence
        // a muted far end sends, every path scores alike and nothing is
        // pruned: a frame there cost several times one of speech, and on a
        // busy machine each phrase's line waited for the recogniser to get
        // through the quiet after it. Speech itself rarely keeps more alive,
        // so what is heard stays the same.
        QStringLiteral("-maxhmmpf"), QStringLiteral("8000"),
        // The first pass keeps at most this many distinct word ends per
        // frame (default: all), so the closing pass over an utterance starts
        // from fewer words; and that pass prunes its paths a little more
        // tightly than its default (1e-64). The words heard stay the same.
        QStringLiteral("-maxwpf"), QStringLiteral("5"),
        QStringLiteral("-fwdflatbeam"), QStringLiteral("1e-56"),
    };
    if (search == Search::lean) {
        // About a sixth fewer instructions over speech, mostly in the first
        // pass: its word-exit, phone and last-phone beams narrowed (defaults
        // 7e-29, 1e-48, 7e-29), the phone lookahead's beams far narrower
        // (1e-10), and the closing pass looking for a word's start within
        // 10 frames of where the first pass put it (25). Over our meetings
        // each side hears as well or better; a word-exit beam of 1e-20 was
        // one step too narrow ("whole team" heard as "hell game"), and
        // fewer Gaussians per frame (-topn) lost words on every meeting.
        settings << QStringLiteral("-wbeam") << QStringLiteral("1e-22") << QStringLiteral("-pbeam") << QStringLiteral("1e-44")
                 << QStringLiteral("-lponlybeam") << QStringLiteral("1e-24") << QStringLiteral("-pl_beam") << QStringLiteral("1e-3")
                 << QStringLiteral("-pl_pbeam") << QStringLiteral("1e-3") << QStringLiteral("-fwdflatsfwin") << QStringLiteral("10");
    }
    return settings;
}

QStringList PocketSphinxRecognizer::requiredFiles()
{
    QStringList files;
    for (const char *name : {"mdef", "means", "variances", "transition_matrices", "sendump", "feat.params", "noisedict"})
        files << QString::fromLatin1(acousticFolder) + u'/' + QString::fromLatin1(name);
    files << QString::fromLatin1(languageModel) << QString::fromLatin1(dictionary);
    return files;
}

QStringList PocketSphinxRecognizer::missingFiles(const QString &folder)
{
    QStringList missing;
    const QDir dir(folder);
    for (const QString &file : requiredFiles()) {
        const QFileInfo info(dir.filePath(file));
        if (!info.isFile() || info.size() == 0)
            missing << file;
    }
    return missing;
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::loadModels(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return SpeechRecognizerError{QStringLiteral("model folder %1 does not exist").arg(folder)};
    const QStringList missing = missingFiles(folder);
    if (!missing.isEmpty())
        return SpeechRecognizerError{QStringLiteral("missing %1 in %2").arg(missing.join(QStringLiteral(", ")), folder)};

    const QDir dir(folder);
    const QByteArray hmm = QFile::encodeName(dir.filePath(QString::fromLatin1(acousticFolder)));
    const QByteArray lm = QFile::encodeName(dir.filePath(QString::fromLatin1(languageModel)));
    const QByteArray dict = QFile::encodeName(dir.filePath(QString::fromLatin1(dictionary)));

    ps_decoder_t *decoder = nullptr;
    {
        std::lock_guard guard(initLock());
        static std::once_flag quiet;
        std::call_once(quiet, [] { err_set_logfp(nullptr); });
        // Folders already proven, keyed by their files' sizes and times, so a
        // model replaced in place is tried again.
        static QSet<QString> provenFolders;
        QString key = QFileInfo(folder).canonicalFilePath();
        for (const QString &file : requiredFiles()) {
            const QFileInfo info(dir.filePath(file));
            key += QStringLiteral("|%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
        }
        if (!provenFolders.contains(key)) {
            if (!loadsInChild(hmm, lm, dict))
                return SpeechRecognizerError{QStringLiteral("the model files in %1 are damaged and could not be read").arg(folder)};
            provenFolders.insert(key);
        }
        cmd_ln_t *config = configFor(hmm, lm, dict, m_search);
        if (!config)
            return SpeechRecognizerError{QStringLiteral("the recogniser configuration was refused")};
        decoder = ps_init(config);
        cmd_ln_free_r(config); // the decoder keeps its own reference
    }
    if (!decoder)
        return SpeechRecognizerError{QStringLiteral("the model files in %1 could not be read").arg(folder)};

    if (m_decoder)
        ps_free(m_decoder);
    m_decoder = decoder;
    m_inUtterance = false;
    m_heardSpeech = false;
    m_decodedSamples = 0;
    m_closed.clear();
    m_pending.clear();
    m_finishedEarly = false;
    return startUtterance();
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::startUtterance()
{
    if (ps_start_utt(m_decoder) < 0)
        return SpeechRecognizerError{QStringLiteral("the recogniser could not start an utterance")};
    m_inUtterance = true;
    m_utterance.clear();
    m_utteranceStart = m_decodedSamples;
    return std::nullopt;
}

void PocketSphinxRecognizer::remember(const short *samples, std::size_t n)
{
    m_utterance.insert(m_utterance.end(), samples, samples + n);
    // Dropped a second (100 frames) at a time, so what is kept starts on
    // the utterance's own frame grid.
    constexpr std::size_t dropSamples = 16000;
    while (m_utterance.size() > rehearSamples + dropSamples)
        m_utterance.erase(m_utterance.begin(), m_utterance.begin() + std::ptrdiff_t(dropSamples));
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::append(std::span<const float> samples)
{
    if (!m_decoder)
        return SpeechRecognizerError{QStringLiteral("no model is loaded")};
    m_pending.reserve(m_pending.size() + samples.size());
    for (float sample : samples)
        m_pending.push_back(toInt16(sample));
    return std::nullopt;
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::processBufferedAudio()
{
    if (!m_decoder)
        return SpeechRecognizerError{QStringLiteral("no model is loaded")};
    if (m_finishedEarly)
        return std::nullopt; // the audio waits for the finish or the resumption
    if (!m_inUtterance) {
        if (auto error = startUtterance())
            return error;
    }
    if (m_pending.empty())
        return std::nullopt;
    if (m_segmenting == Segmenting::wholeUtterance) {
        const int result = ps_process_raw(m_decoder, m_pending.data(), m_pending.size(), FALSE, FALSE);
        remember(m_pending.data(), m_pending.size());
        m_pending.clear();
        if (result < 0)
            return SpeechRecognizerError{QStringLiteral("the recogniser could not decode the audio")};
        return std::nullopt;
    }
    // Pauses are looked for every 2048 samples of the stream, counted from
    // its first, however the audio arrives: where pocketsphinx's batch
    // decoder looks (it reads in blocks of that size). Utterances then start
    // where the batch decoder's do, so their speech falls on the same frames
    // and the same audio is heard alike; a pause inside a long run of
    // buffered audio is still seen where it falls.
    constexpr std::size_t pauseCheckSamples = 2048;
    const std::vector<short> pending = std::move(m_pending);
    m_pending.clear();
    for (std::size_t at = 0; at < pending.size();) {
        const std::size_t toCheck = pauseCheckSamples - std::size_t(m_decodedSamples % pauseCheckSamples);
        const std::size_t n = std::min(toCheck, pending.size() - at);
        if (ps_process_raw(m_decoder, pending.data() + at, n, FALSE, FALSE) < 0)
            return SpeechRecognizerError{QStringLiteral("the recogniser could not decode the audio")};
        at += n;
        m_decodedSamples += n;
        if (m_decodedSamples % pauseCheckSamples != 0)
            continue;
        if (auto error = closeUtteranceAtPause())
            return error;
    }
    return std::nullopt;
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::closeUtteranceAtPause()
{
    if (ps_get_in_speech(m_decoder)) {
        m_heardSpeech = true;
        return std::nullopt;
    }
    if (!m_heardSpeech)
        return std::nullopt;
    // Speech, then a pause long enough for the detector: this stretch is
    // final, and its closing passes run now rather than at the finish.
    m_heardSpeech = false;
    m_inUtterance = false;
    if (ps_end_utt(m_decoder) < 0)
        return SpeechRecognizerError{QStringLiteral("the recogniser could not finish the utterance")};
    const QString text = hypothesis();
    if (!text.isEmpty())
        m_closed = m_closed.isEmpty() ? text : m_closed + u' ' + text;
    return startUtterance();
}

QString PocketSphinxRecognizer::hypothesis() const
{
    const char *hyp = ps_get_hyp(m_decoder, nullptr);
    return hyp ? QString::fromUtf8(hyp) : QString();
}

QString PocketSphinxRecognizer::currentText()
{
    if (!m_decoder)
        return {};
    if (m_finishedEarly)
        return m_closed; // the early finish's text is in it; the decoder still holds that hypothesis
    const QString open = hypothesis();
    if (m_closed.isEmpty())
        return open;
    return open.isEmpty() ? m_closed : m_closed + u' ' + open;
}

bool PocketSphinxRecognizer::openUtteranceHeardNothing() const
{
    // Only segmenting at pauses follows whether speech was heard.
    return m_segmenting == Segmenting::atPauses && m_inUtterance && !m_heardSpeech && !ps_get_in_speech(m_decoder)
           && hypothesis().isEmpty();
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::prepareFinish()
{
    if (!m_decoder)
        return SpeechRecognizerError{QStringLiteral("no model is loaded")};
    // Cut at its own pauses, the recogniser has run the closing passes of
    // all but the last short stretch already; and an utterance ended off
    // the stream's grid of pause checks would start the next one off it.
    if (m_finishedEarly || m_segmenting == Segmenting::atPauses)
        return std::nullopt;
    if (auto error = processBufferedAudio())
        return error;
    if (!m_inUtterance || m_utterance.empty())
        return std::nullopt;
    if (ps_end_utt(m_decoder) < 0)
        return SpeechRecognizerError{QStringLiteral("the recogniser could not finish the utterance")};
    m_inUtterance = false;
    m_finishedEarly = true;
    m_closedBeforeEarlyFinish = m_closed;
    const QString text = hypothesis();
    if (!text.isEmpty())
        m_closed = m_closed.isEmpty() ? text : m_closed + u' ' + text;
    return std::nullopt;
}

std::optional<SpeechRecognizerError> PocketSphinxRecognizer::resumeSpeech()
{
    if (!m_decoder || !m_finishedEarly)
        return std::nullopt;
    m_finishedEarly = false;
    m_closed = std::exchange(m_closedBeforeEarlyFinish, QString());
    // Heard again from its start, so the speech that goes on is one
    // utterance with what came before the break; what came since is decoded
    // after it at the next processing. (Not to the word as without the
    // break: the early finish moved the cepstral mean, and the front end's
    // noise estimate has heard the audio once already.)
    std::vector<short> heard = std::move(m_utterance);
    if (auto error = startUtterance())
        return error;
    if (!heard.empty() && ps_process_raw(m_decoder, heard.data(), heard.size(), FALSE, FALSE) < 0)
        return SpeechRecognizerError{QStringLiteral("the recogniser could not decode the audio")};
    m_utterance = std::move(heard);
    return std::nullopt;
}

std::variant<QString, SpeechRecognizerError> PocketSphinxRecognizer::finish()
{
    // After an early finish its text is closed already; the audio that
    // came since (the quiet that confirmed the pause) is decoded on its own.
    m_finishedEarly = false;
    if (auto error = processBufferedAudio())
        return *error;
    if (openUtteranceHeardNothing()) {
        // A pause already closed the last stretch. Ending the empty utterance
        // opened there would start the next one on another frame grid and
        // update the cepstral mean from a few frames of silence, and both
        // change what the next speech is heard as; it stays open instead.
        return std::exchange(m_closed, QString());
    }
    m_inUtterance = false;
    m_heardSpeech = false;
    if (ps_end_utt(m_decoder) < 0)
        return SpeechRecognizerError{QStringLiteral("the recogniser could not finish the utterance")};
    const QString last = hypothesis();
    const QString text = m_closed.isEmpty() ? last : last.isEmpty() ? m_closed : m_closed + u' ' + last;
    m_closed.clear();
    return text;
}

void PocketSphinxRecognizer::continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed)
{
    auto *from = dynamic_cast<PocketSphinxRecognizer *>(&earlier);
    if (!from || from == this || !from->m_decoder || !m_decoder)
        return;
    scoreLastFrameOf(missed);
    // Cut at pauses, the earlier one's last pause opened an utterance that
    // has heard only quiet since, and the speech that follows goes on in
    // it: this one opens its utterance where that one did, so the speech
    // falls on the same frames.
    std::size_t openQuiet = 0;
    if (m_segmenting == Segmenting::atPauses && from->openUtteranceHeardNothing() && from->m_pending.empty())
        openQuiet = std::size_t(std::min<std::uint64_t>(from->m_decodedSamples - from->m_utteranceStart, missed.size()));
    followFrontEnd(missed.first(missed.size() - openQuiet));
    feat_t *fromFeatures = ps_get_feat(from->m_decoder);
    feat_t *toFeatures = ps_get_feat(m_decoder);
    cmn_t *fromMean = fromFeatures ? fromFeatures->cmn_struct : nullptr;
    cmn_t *toMean = toFeatures ? toFeatures->cmn_struct : nullptr;
    if (fromMean && toMean && fromMean->veclen == toMean->veclen && fromFeatures->cmn == toFeatures->cmn) {
        std::copy(fromMean->cmn_mean, fromMean->cmn_mean + fromMean->veclen, toMean->cmn_mean);
        std::copy(fromMean->sum, fromMean->sum + fromMean->veclen, toMean->sum);
        toMean->nframe = fromMean->nframe;
        // What ending the earlier one's open utterance makes of its sums:
        // the mean its next utterance would have started from.
        if (toFeatures->cmn == CMN_LIVE)
            cmn_live_update(toMean);
    }
    m_decodedSamples = from->m_decodedSamples + from->m_pending.size() - openQuiet;
    m_utteranceStart = m_decodedSamples;
    if (openQuiet > 0) {
        append(missed.last(openQuiet));
        processBufferedAudio();
    }
}

void PocketSphinxRecognizer::scoreLastFrameOf(std::span<const float> samples)
{
    constexpr std::size_t frameShift = 160; // 10 ms
    if (samples.empty())
        return;
    const std::size_t n = std::min(samples.size(), frameShift);
    std::vector<short> pcm(n);
    std::transform(samples.end() - std::ptrdiff_t(n), samples.end(), pcm.begin(), toInt16);
    // Whatever the open utterance holds is quiet: it is ended unheard.
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    m_inUtterance = false;
    m_heardSpeech = false;
    if (ps_start_utt(m_decoder) >= 0) {
        ps_process_raw(m_decoder, pcm.data(), pcm.size(), FALSE, FALSE);
        ps_end_utt(m_decoder);
    }
    startUtterance();
}

void PocketSphinxRecognizer::followFrontEnd(std::span<const float> samples)
{
    fe_t *frontEnd = ps_get_fe(m_decoder);
    if (!frontEnd || samples.empty())
        return;
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), toInt16);
    // Its frames are computed and dropped. The utterance this recogniser
    // has open has heard no speech yet; its front end starts it over.
    constexpr int32 framesAtOnce = 64;
    mfcc_t **frames = static_cast<mfcc_t **>(ckd_calloc_2d(framesAtOnce, std::size_t(fe_get_output_size(frontEnd)), sizeof(mfcc_t)));
    fe_start_utt(frontEnd);
    const int16 *next = pcm.data();
    std::size_t left = pcm.size();
    while (left > 0) {
        int32 made = framesAtOnce;
        if (fe_process_frames(frontEnd, &next, &left, frames, &made, nullptr) < 0)
            break;
    }
    int32 last = 0;
    fe_end_utt(frontEnd, frames[0], &last);
    fe_start_utt(frontEnd);
    ckd_free_2d(frames);
}

void PocketSphinxRecognizer::reset()
{
    m_pending.clear();
    m_closed.clear();
    m_finishedEarly = false;
    if (!m_decoder || openUtteranceHeardNothing())
        return; // nothing of what went before is left in the decoder
    m_heardSpeech = false;
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    m_inUtterance = false;
    startUtterance();
}

#include "Mocks/MockRecordingSurface.h"

#include <QDir>
#include <QMetaEnum>
#include <QUuid>
#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr auto levelTickInterval = 90ms;
constexpr auto detachedLevelTick = 250ms;
constexpr auto pollWhileRecording = 150ms;
constexpr auto pollOtherwise = 200ms;
constexpr qint64 shortestSegmentMs = 1200;
constexpr auto summarizerDelay = 2000ms;

QString entryPointName(RecordingSurface::EntryPoint from)
{
    return QString::fromLatin1(QMetaEnum::fromType<RecordingSurface::EntryPoint>().valueToKey(int(from)));
}
} // namespace

const QStringList &MockRecordingSurface::cannedLines()
{
    static const QStringList lines = {
        QStringLiteral("Alright, let's kick off the Q3 planning review."),
        QStringLiteral("Engineering raised the CI flakiness as the top blocker."),
        QStringLiteral("Design needs another week to land the dashboard polish pass."),
        QStringLiteral("We'll ship the model-download gate behind a feature flag first."),
        QStringLiteral("Customer feedback shows three clear wins for the invoicing flow."),
        QStringLiteral("Let's revisit the storage indicator copy before the freeze."),
        QStringLiteral("Tamsin will follow up with marketing about the launch sequence."),
        QStringLiteral("Action item: align the design tokens with the Electron port."),
    };
    return lines;
}

std::chrono::milliseconds MockRecordingSurface::speakingTime(const QString &text)
{
    const qsizetype words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    return std::min<std::chrono::milliseconds>(1400ms + 160ms * words, 9000ms);
}

MockRecordingSurface::MockRecordingSurface(QObject *parent)
    : RecordingSurface(parent), m_scheduler(DelayScheduler::qtTimers()), m_random(QRandomGenerator::system())
{
}

MockRecordingSurface::MockRecordingSurface(Live live, QObject *parent)
    : RecordingSurface(parent),
      m_live(true),
      m_scheduler(live.scheduler ? *live.scheduler : DelayScheduler::qtTimers()),
      m_now(live.now ? std::move(live.now) : [] { return QDateTime::currentDateTimeUtc(); }),
      m_random(live.random ? live.random : QRandomGenerator::system()),
      m_temporaryFolder(live.temporaryFolder.isEmpty() ? QDir::tempPath() : live.temporaryFolder),
      m_summarize(std::move(live.summarize)),
      m_audioLevels(barCount, 0.0f)
{
}

// Every pending step holds this object by pointer: none may outlive it.
MockRecordingSurface::~MockRecordingSurface()
{
    for (auto *slot : {&m_levelAnimator, &m_streamer, &m_summarizer}) {
        if (*slot)
            (*slot)->cancel();
    }
    for (Pending &p : m_unslotted)
        p.call->cancel();
}

QDateTime MockRecordingSurface::now() const { return m_now ? m_now() : QDateTime::currentDateTimeUtc(); }

qint64 MockRecordingSurface::elapsedMs() const
{
    if (!m_sessionStartedAt)
        return 0;
    return std::max<qint64>(0, m_sessionStartedAt->msecsTo(now()));
}

int MockRecordingSurface::elapsedSeconds(const QDateTime &at) const
{
    if (!m_sessionStartedAt || !at.isValid())
        return 0;
    return int(std::max<qint64>(0, m_sessionStartedAt->secsTo(at) - m_pausedSeconds));
}

void MockRecordingSurface::start(EntryPoint from, const QString &initialNotes)
{
    if (m_live) {
        // The gallery's quick-access panel names the recording with what was
        // typed; the notes start empty.
        if (from == EntryPoint::quickAccess) {
            startRecording();
            setTitleDraft(initialNotes);
        } else {
            startRecording(initialNotes);
        }
        return;
    }
    note(QStringLiteral("start %1 %2").arg(entryPointName(from), initialNotes).trimmed());
    if (m_status == Status::idle || m_status == Status::scheduled)
        setStatus(Status::recording);
}

void MockRecordingSurface::togglePause(EntryPoint from)
{
    if (!m_live)
        note(QStringLiteral("pause %1").arg(entryPointName(from)));
    togglePauseRecording();
}

void MockRecordingSurface::stop(EntryPoint from)
{
    if (m_live) {
        stopRecording();
        return;
    }
    note(QStringLiteral("stop %1").arg(entryPointName(from)));
    if (active())
        setStatus(Status::summarizing);
}

void MockRecordingSurface::focusLiveNote()
{
    if (!m_live)
        note(QStringLiteral("focus"));
    setFocusLiveNoteRequests(m_focusLiveNoteRequests + 1);
}

void MockRecordingSurface::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}

void MockRecordingSurface::setStartedAt(const QDateTime &at)
{
    setSessionStartedAt(at.isValid() ? std::optional<QDateTime>(at) : std::nullopt);
    emit sessionChanged();
}

void MockRecordingSurface::setSessionStartedAt(std::optional<QDateTime> at)
{
    if (at == m_sessionStartedAt)
        return;
    m_sessionStartedAt = std::move(at);
    emit startedAtChanged();
}

QString MockRecordingSurface::statusName() const
{
    switch (m_status) {
    case Status::idle: return QStringLiteral("idle");
    case Status::scheduled: return QStringLiteral("scheduled");
    case Status::preparing: return QStringLiteral("preparing");
    case Status::recording: return QStringLiteral("recording");
    case Status::paused: return QStringLiteral("paused");
    case Status::summarizing: return QStringLiteral("summarizing");
    }
    return QString();
}

QVariantList MockRecordingSurface::audioLevelList() const
{
    QVariantList list;
    for (float v : m_audioLevels)
        list << double(v);
    return list;
}

MockRecordingSurface::Session MockRecordingSurface::makeSession() const
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString path = QDir(m_temporaryFolder).filePath(QStringLiteral("VelmoraMockSessions/") + id + QLatin1Char('/'));
    return Session{id, QUrl::fromLocalFile(path)};
}

void MockRecordingSurface::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void MockRecordingSurface::setLevels(const QList<float> &levels)
{
    if (levels == m_audioLevels)
        return;
    m_audioLevels = levels;
    emit levelsChanged();
}

void MockRecordingSurface::setSpeaking(std::optional<Speaker> speaker)
{
    if (speaker == m_speaking)
        return;
    m_speaking = speaker;
    emit speakingSpeakerChanged();
}

void MockRecordingSurface::setPhase(Phase phase, int segments)
{
    if (phase == m_phase && segments == m_phaseSegments)
        return;
    m_phase = phase;
    m_phaseSegments = segments;
    emit transcriptionPhaseChanged();
}

void MockRecordingSurface::setSummary(std::optional<NoteSummary> summary)
{
    if (!summary && !m_summary)
        return;
    m_summary = std::move(summary);
    emit noteSummaryChanged();
}

void MockRecordingSurface::setUserNotes(const QString &notes)
{
    if (notes == m_userNotes)
        return;
    m_userNotes = notes;
    emit userNotesChanged();
}

void MockRecordingSurface::setTitleDraft(const QString &title)
{
    if (title == m_titleDraft)
        return;
    m_titleDraft = title;
    emit titleDraftChanged();
}

void MockRecordingSurface::setDetached(bool detached)
{
    if (detached == m_detached)
        return;
    m_detached = detached;
    emit isDetachedChanged();
}

void MockRecordingSurface::setFocusLiveNoteRequests(int requests)
{
    if (requests == m_focusLiveNoteRequests)
        return;
    m_focusLiveNoteRequests = requests;
    emit focusLiveNoteRequestsChanged();
}

void MockRecordingSurface::clearLiveText()
{
    const bool changed = !m_transcript.isEmpty() || !m_segments.isEmpty() || !m_interim.isEmpty();
    m_transcript.clear();
    m_interim.clear();
    m_segments.clear();
    if (changed)
        emit transcriptChanged();
    setSpeaking(std::nullopt);
    setSummary(std::nullopt);
}

void MockRecordingSurface::runLater(std::chrono::milliseconds delay, std::function<void()> fn)
{
    std::erase_if(m_unslotted, [](const Pending &p) { return *p.ran; });
    auto ran = std::make_shared<bool>(false);
    auto call = m_scheduler.schedule(delay, [ran, fn = std::move(fn)] {
        *ran = true;
        fn();
    });
    m_unslotted.push_back({ran, std::move(call)});
}

void MockRecordingSurface::prepareBlankNote(const std::optional<QString> &title, const std::optional<QUuid> &folderId)
{
    clearLiveText();
    setUserNotes(QString());
    const bool sessionChanged_ = m_sessionStartedAt.has_value() || m_scheduledTitle != title || m_scheduledFolderId != folderId;
    setSessionStartedAt(std::nullopt);
    m_scheduledTitle = title;
    m_scheduledFolderId = folderId;
    if (sessionChanged_)
        emit sessionChanged();
    setDetached(false);
    setStatus(Status::scheduled);
}

void MockRecordingSurface::startRecording(const QString &userNotes)
{
    m_resumingFromScheduled = m_status == Status::scheduled;
    setStatus(Status::preparing);
    setDetached(false);
    clearLiveText();
    setUserNotes(userNotes);
    setTitleDraft(QString());
    m_session = makeSession();
    emit sessionChanged();

    // The level animator starts over at once.
    if (m_levelAnimator)
        m_levelAnimator->cancel();
    m_levelAnimator.reset();
    levelTick();

    // The delay always runs its full length; a status changed meanwhile
    // makes it do nothing.
    runLater(startDelay, [this] {
        if (m_status != Status::preparing)
            return;
        if (!m_sessionStartedAt) {
            setSessionStartedAt(now());
            emit sessionChanged();
        }
        m_resumingFromScheduled = false;
        setStatus(Status::recording);
        stopStreamer();
        m_turn = 0;
        m_cursor = 0;
        beginUtterance();
    });
}

void MockRecordingSurface::togglePauseRecording()
{
    if (m_status == Status::recording)
        setStatus(Status::paused);
    else if (m_status == Status::paused)
        setStatus(Status::recording);
}

void MockRecordingSurface::stopRecording()
{
    if (m_levelAnimator)
        m_levelAnimator->cancel();
    m_levelAnimator.reset();
    setLevels(QList<float>(barCount, 0.0f));
    stopStreamer();
    m_interim.clear();
    setSpeaking(std::nullopt);
    if (!m_transcript.isEmpty()) {
        m_transcript.clear();
        emit transcriptChanged();
    }
    setStatus(Status::summarizing);

    // The processing sequence: nothing stops it once it has begun.
    QList<Segment> sorted = m_segments;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; });
    setPhase(Phase::loadingModel);
    runLater(250ms, [this, sorted] {
        setPhase(Phase::transcribingMic);
        runLater(250ms, [this, sorted] {
            setPhase(Phase::merging);
            runLater(150ms, [this, sorted] {
                QStringList lines;
                for (const Segment &s : sorted)
                    lines << (s.speaker == Speaker::me ? QStringLiteral("Me: ") : QStringLiteral("Them: ")) + s.text;
                m_transcript = lines.join(QStringLiteral("\n\n"));
                m_segments = sorted;
                emit transcriptChanged();
                setPhase(Phase::done, int(sorted.size()));
                regenerateSummaryNow();
            });
        });
    });
}

void MockRecordingSurface::regenerateSummaryNow()
{
    if (m_summarizer)
        m_summarizer->cancel();
    m_summarizer = m_scheduler.schedule(summarizerDelay, [this] {
        m_summarizer.reset();
        if (m_summarize)
            setSummary(m_summarize(now()));
    });
}

void MockRecordingSurface::regenerateSummary()
{
    if (m_status != Status::summarizing)
        return;
    setSummary(std::nullopt);
    regenerateSummaryNow();
}

void MockRecordingSurface::dismissSession()
{
    if (m_summarizer)
        m_summarizer->cancel();
    m_summarizer.reset();
    // A dismissal while recording also ends the mock stream and meter:
    // nothing would show what they produce.
    if (m_levelAnimator)
        m_levelAnimator->cancel();
    m_levelAnimator.reset();
    stopStreamer();
    setPhase(Phase::idle);
    setSummary(std::nullopt);
    const bool hadText = !m_transcript.isEmpty() || !m_segments.isEmpty() || !m_interim.isEmpty();
    m_transcript.clear();
    m_segments.clear();
    m_interim.clear();
    if (hadText)
        emit transcriptChanged();
    setUserNotes(QString());
    setTitleDraft(QString());
    setSessionStartedAt(std::nullopt);
    m_session.reset();
    m_scheduledTitle.reset();
    m_scheduledFolderId.reset();
    m_resumingFromScheduled = false;
    emit sessionChanged();
    setDetached(false);
    setStatus(Status::idle);
}

void MockRecordingSurface::levelTick()
{
    std::chrono::milliseconds next = levelTickInterval;
    if (m_detached) {
        next = detachedLevelTick;
    } else if (m_status == Status::recording) {
        QList<float> bars(barCount);
        for (float &b : bars)
            b = float(0.05 + m_random->generateDouble() * 0.9);
        setLevels(std::move(bars));
    } else if (m_status == Status::paused) {
        QList<float> bars = m_audioLevels;
        for (float &b : bars)
            b *= 0.6f;
        setLevels(std::move(bars));
    }
    m_levelAnimator = m_scheduler.schedule(next, [this] { levelTick(); });
}

void MockRecordingSurface::stopStreamer()
{
    if (m_streamer)
        m_streamer->cancel();
    m_streamer.reset();
    setSpeaking(std::nullopt);
}

void MockRecordingSurface::beginUtterance()
{
    const QStringList &lines = cannedLines();
    const int k = 2 + int(m_random->bounded(3));
    QStringList words;
    for (int i = 0; i < k; ++i)
        words << lines.at((m_cursor + i) % lines.size());
    m_cursor = (m_cursor + k) % lines.size();
    m_utterance = words.join(QLatin1Char(' '));
    m_utteranceStartMs = elapsedMs();
    m_utteranceSpeaker = m_turn % 2 == 0 ? Speaker::them : Speaker::me;
    setSpeaking(m_utteranceSpeaker);
    m_utteranceEnd = now().addMSecs(speakingTime(m_utterance).count());
    pollUtterance();
}

void MockRecordingSurface::pollUtterance()
{
    if (now() < m_utteranceEnd) {
        m_streamer = m_scheduler.schedule(m_status == Status::recording ? pollWhileRecording : pollOtherwise,
                                          [this] { pollUtterance(); });
        return;
    }
    const qint64 end = std::max(elapsedMs(), m_utteranceStartMs + shortestSegmentMs);
    m_segments.append(Segment{m_utteranceSpeaker, m_utterance, m_utteranceStartMs, end});
    m_transcript = m_transcript.isEmpty() ? m_utterance : m_transcript + QStringLiteral("\n\n") + m_utterance;
    emit transcriptChanged();
    setSpeaking(std::nullopt);
    const auto silence = std::chrono::milliseconds(500 + m_random->bounded(501));
    m_streamer = m_scheduler.schedule(silence, [this] {
        ++m_turn;
        beginUtterance();
    });
}

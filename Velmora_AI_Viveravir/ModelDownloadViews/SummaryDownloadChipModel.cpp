/*
 * Derives the chip's flags and texts on demand from the attached download state, keeping only the
 * display time, the hover and pin flags and an optional size of its own. A change in the download
 * state arrives through the connection made in setDownloads(), which starts or stops the
 * one-second timer before it emits changed(). Each tick stores a new display time, and progress()
 * estimates at that stored time, so the pill and the card agree between ticks. User actions go
 * straight back to the download state.
 */
#include "ModelDownloadViews/SummaryDownloadChipModel.h"

#include "Foundation/DurationLabel.h"
#include "ModelCatalog/ModelCatalog.h"

#include <QtMath>
#include <cmath>

using Status = DownloadProgress::EngineStatus;

SummaryDownloadChipModel::SummaryDownloadChipModel(QObject *parent)
    : QObject(parent)
    , m_now([] { return QDateTime::currentDateTime(); })
{
    // Filled at once so that progress() has a valid time before the first tick; the timer is only
    // set up here and started by updateDisplayClock().
    m_displayClock = m_now();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SummaryDownloadChipModel::tick);
}

// Brings the timer in line with the download state. shown() leads the test because it is false
// without a download state, which keeps the later dereference from a null pointer.
void SummaryDownloadChipModel::updateDisplayClock()
{
    // The estimate moves only while bytes flow; a hidden, paused or failed
    // chip keeps still, so an idle window draws nothing.
    const bool moving = shown() && !failed() && !paused() && m_downloads->summaryStatus() == Status::downloading;
    // Starting a running QTimer begins its interval anew, so change signals less than a second
    // apart would keep it from firing. Only a switch between moving and still goes further.
    if (moving == m_timer.isActive())
        return;
    if (moving) {
        // The stored time may date from before a pause; without this the first second would show
        // an estimate taken at that old time.
        tick();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

// `now` must hold a callable, since it is called straight away.
void SummaryDownloadChipModel::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    tick();
}

// Replaces the catalogue's size in the card's subtitle only; the percentage still comes from the
// download state.
void SummaryDownloadChipModel::setApproxBytes(qint64 bytes)
{
    m_approxBytes = bytes;
    emit changed();
}

// Accepts null, which leaves the chip hidden and stops the timer.
void SummaryDownloadChipModel::setDownloads(DownloadProgress *downloads)
{
    if (m_downloads == downloads)
        return;
    // Otherwise the previous object would go on driving this model.
    disconnect(m_connection);
    m_downloads = downloads;
    if (downloads)
        m_connection = connect(downloads, &DownloadProgress::changed, this, [this] {
            updateDisplayClock();
            emit changed();
        });
    // The new object may already be in mid-transfer, so the timer is settled without waiting for
    // its next change.
    updateDisplayClock();
    emit downloadsChanged();
    emit changed();
}

void SummaryDownloadChipModel::tick()
{
    m_displayClock = m_now();
    emit changed();
}

// A failed or removed summary model still counts as shown, provided transcription is ready.
bool SummaryDownloadChipModel::shown() const
{
    return m_downloads && m_downloads->transcriptionReady() && m_downloads->summaryStatus() != Status::complete;
}

bool SummaryDownloadChipModel::failed() const { return m_downloads && m_downloads->summaryStatus() == Status::failed; }
// Excludes failed(), so the two never hold together: a removed model whose new download fails
// offers a retry.
bool SummaryDownloadChipModel::missing() const
{
    return m_downloads && !failed() && m_downloads->summaryStatus() != Status::complete && m_downloads->summaryRemoved();
}

bool SummaryDownloadChipModel::offline() const
{
    // Past this check m_downloads is known to be set. Offline is thus a special case of failed,
    // and the texts below must test it first.
    if (!failed())
        return false;
    const auto failure = m_downloads->failure();
    return failure && failure->offline();
}

QString SummaryDownloadChipModel::actionLabel() const
{
    return missing() ? tr("Download") : tr("Retry");
}

bool SummaryDownloadChipModel::paused() const { return m_downloads && m_downloads->isPaused(); }

double SummaryDownloadChipModel::progress() const
{
    return m_downloads ? m_downloads->estimatedSummaryProgress(m_displayClock) : 0.0;
}

QString SummaryDownloadChipModel::percentText(double progress)
{
    // Halves away from zero; no clamping, so an estimate past the end reads past 100.
    return QString::number(qint64(std::round(progress * 100.0))) + QLatin1Char('%');
}

// Counts in decimal gigabytes: 1,300,000,000 of 2,500,000,000 gives "1.3 of 2.5 GB". A negative
// count reads as 0.0.
QString SummaryDownloadChipModel::sizeText(qint64 bytes, qint64 approxBytes)
{
    return QString::asprintf("%.1f of %.1f GB", double(qMax<qint64>(bytes, 0)) / 1e9, double(approxBytes) / 1e9);
}

std::optional<QString> SummaryDownloadChipModel::timeLeftText(double bytesPerSecond, qint64 bytes, qint64 approxBytes)
{
    // Written as a negation so that NaN is turned away too; exactly 1024 bytes per second is still
    // too slow for an estimate.
    if (!(bytesPerSecond > 1024))
        return std::nullopt;
    const qint64 remaining = approxBytes - bytes;
    // The size is approximate, so the count can reach or pass it; then no time is given.
    if (remaining < 1)
        return std::nullopt;
    // Rounded up: 10,000,000 bytes at 3,000,000 per second take 3.33 s and count as 4, so a finite
    // rate never yields 0.
    const qint64 seconds = qint64(std::ceil(double(remaining) / bytesPerSecond));
    return QStringLiteral("~") + shortDurationLabel(seconds) + QStringLiteral(" left");
}

QString SummaryDownloadChipModel::failureText(const std::optional<ModelDownloadState::FailureReason> &failure)
{
    using Kind = ModelDownloadState::FailureReason::Kind;
    // A failure that knows its cause says it ("Offline", "Disk full").
    if (failure && !failure->model.isEmpty())
        return failure->shortText();
    if (failure) {
        switch (failure->kind) {
        case Kind::network: return tr("Connection interrupted");
        case Kind::diskSpace: return tr("Not enough disk space");
        case Kind::corrupted: return tr("Downloaded file corrupted");
        case Kind::other: break;
        }
    }
    // Reached without a failure as well as with one of kind `other`.
    return tr("Something went wrong");
}

// With 1.0 of 2.5 GB done at 50 MB/s, 30 seconds remain and three parts are joined; a rate too
// slow for an estimate leaves two. A pause drops the percentage and the time.
QString SummaryDownloadChipModel::subtitle(bool paused, double progress, qint64 bytes, qint64 approxBytes, double bytesPerSecond)
{
    const QString size = sizeText(bytes, approxBytes);
    if (paused)
        return tr("Paused · ") + size;
    QStringList parts{percentText(progress), size};
    if (const auto left = timeLeftText(bytesPerSecond, bytes, approxBytes))
        parts << *left;
    return parts.join(QStringLiteral(" · "));
}

QString SummaryDownloadChipModel::pillText() const
{
    if (missing())
        return tr("Summary AI missing · Download");
    if (offline())
        return tr("Offline · Retry");
    return failed() ? tr("Retry") : tr("Setting up AI · ") + percentText();
}

QString SummaryDownloadChipModel::pillAccessibleName() const
{
    if (missing())
        return tr("The summary AI model isn't downloaded. Download.");
    if (offline())
        return tr("Summary AI download waiting: this computer is offline. Retry.");
    return failed() ? tr("Summary AI download failed. Retry.") : tr("Setting up AI, ") + percentText();
}

QString SummaryDownloadChipModel::cardTitle() const
{
    if (missing())
        return tr("Summary AI not downloaded");
    if (offline())
        return tr("Waiting for the network");
    return failed() ? tr("Download failed") : tr("Downloading summary AI");
}

QString SummaryDownloadChipModel::cardSubtitle() const
{
    // Without a download state the failure tests are all false, and the last line would
    // dereference null.
    if (!m_downloads)
        return {};
    if (missing())
        return tr("Needed to write summaries");
    if (offline())
        return tr("Resumes once you're online");
    if (failed())
        return failureText(m_downloads->failure());
    // The test is for presence, so a size set to 0 is used as well.
    const qint64 approx = m_approxBytes ? *m_approxBytes : ModelCatalog::summaryModel().approxBytes;
    return subtitle(paused(), progress(), m_downloads->summaryBytes(), approx, m_downloads->summaryBytesPerSecond());
}

QString SummaryDownloadChipModel::pauseButtonLabel() const
{
    return paused() ? tr("Resume download") : tr("Pause download");
}

// The single place that writes the three flags. It signals only when the card's visibility
// changes, so passing the pointer from one hover flag to the other in one call stays silent.
void SummaryDownloadChipModel::setHoverState(bool pinned, bool pill, bool card)
{
    const bool before = cardShown();
    m_pinned = pinned;
    m_pillHover = pill;
    m_cardHover = card;
    if (cardShown() != before)
        emit cardShownChanged();
}

void SummaryDownloadChipModel::pillClicked()
{
    if (missing()) {
        download();
        return;
    }
    if (failed()) {
        retry();
        return;
    }
    // With the pointer on the pill the card is already open, so this only decides whether it is
    // pinned, and nothing is signalled.
    setHoverState(!m_pinned, m_pillHover, m_cardHover);
}

void SummaryDownloadChipModel::setPillHover(bool hovering)
{
    // Leaving both the pill and the card closes even a pinned card.
    setHoverState(!hovering && !m_cardHover ? false : m_pinned, hovering, m_cardHover);
}

// The mirror of setPillHover(): the pin survives leaving the card only while the pill is still
// hovered.
void SummaryDownloadChipModel::setCardHover(bool hovering)
{
    setHoverState(!hovering && !m_pillHover ? false : m_pinned, m_pillHover, hovering);
}

// Emits nothing itself; the views follow once the download state reports its change.
void SummaryDownloadChipModel::pauseOrResume()
{
    if (!m_downloads)
        return;
    if (m_downloads->isPaused())
        m_downloads->resume();
    else
        m_downloads->pause();
}

void SummaryDownloadChipModel::retry()
{
    if (m_downloads)
        m_downloads->retry();
}

void SummaryDownloadChipModel::download()
{
    if (m_downloads)
        m_downloads->downloadSummary();
}

QString SummaryDownloadChipModel::ctaTitle() const
{
    if (missing())
        return tr("The AI summary model isn't downloaded");
    return failed() ? tr("Couldn't download the AI summary model") : tr("Downloading AI summary model\u2026");
}

QString SummaryDownloadChipModel::ctaSubtitle() const
{
    if (missing())
        return tr("Download %1 to summarize this note.").arg(ModelCatalog::summaryModel().displayName);
    if (!failed())
        return tr("You can summarize once it's done");
    // failed() holds here, so m_downloads is set. When no failure is recorded, the general text
    // stands in.
    const auto &failure = m_downloads->failure();
    return failure ? failure->message() : failureText(std::nullopt);
}

QString SummaryDownloadChipModel::summarizeTooltip() const
{
    if (missing())
        return ctaSubtitle();
    if (!failed())
        return tr("Downloading AI summary model\u2026 You can summarize once it's done.");
    return tr("The AI summary model couldn't be downloaded. ") + ctaSubtitle();
}

/*
 * Runs a small state machine over a shared FeedUpdater and derives the titles, detail and button
 * labels from its phase. start() enters checking, the controller's signals lead on to a result,
 * and the user's actions go back to idle or start again. Outcomes count only while checking, so
 * those of a scheduled or dismissed check otherwise change nothing. The found item and the failure
 * text are written before the phase, because phaseChanged is what makes the views read them.
 */
#include "UpdateCheck.h"

UpdateCheck::UpdateCheck(FeedUpdater &controller, QString currentVersion, OpenUrl openUrl, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_currentVersion(std::move(currentVersion))
    , m_openUrl(std::move(openUrl))
{
    connect(&m_controller, &FeedUpdater::canCheckForUpdatesChanged, this, &UpdateCheck::canStartChanged);
    connect(&m_controller, &FeedUpdater::validUpdateFound, this, &UpdateCheck::found);
    connect(&m_controller, &FeedUpdater::aborted, this, &UpdateCheck::aborted);
}

QString UpdateCheck::title() const
{
    // Without a default label the compiler can warn when a new phase has no case here; the return
    // after the switch covers values outside the enum.
    switch (m_phase) {
    case Phase::idle:
        return {};
    case Phase::checking:
        return tr("Checking for Updates\u2026");
    case Phase::upToDate:
        return tr("You're up to date");
    case Phase::updateAvailable:
        return tr("Velmora AI Viveravir %1 is available").arg(version());
    case Phase::failed:
        return tr("Couldn't check for updates");
    }
    return {};
}

QString UpdateCheck::detail() const
{
    switch (m_phase) {
    case Phase::idle:
    case Phase::checking:
        return {};
    case Phase::upToDate:
        return tr("Velmora AI Viveravir %1 is the newest version.").arg(m_currentVersion);
    case Phase::updateAvailable:
        return tr("You have %1. Update opens the download page in your browser.").arg(m_currentVersion);
    case Phase::failed:
        return m_failure;
    }
    return {};
}

QString UpdateCheck::primaryTitle() const
{
    // The cases must agree with performPrimary(), or the button would do something other than its
    // title says. Idle and checking have no primary action.
    switch (m_phase) {
    case Phase::upToDate:
        return tr("OK");
    case Phase::updateAvailable:
        return tr("Update");
    case Phase::failed:
        return tr("Try Again");
    case Phase::idle:
    case Phase::checking:
        break;
    }
    return {};
}

QString UpdateCheck::secondaryTitle() const
{
    switch (m_phase) {
    case Phase::checking:
        return tr("Cancel");
    case Phase::updateAvailable:
        return tr("Later");
    case Phase::failed:
        return tr("Close");
    case Phase::idle:
    case Phase::upToDate:
        break;
    }
    return {};
}

void UpdateCheck::performPrimary()
{
    switch (m_phase) {
    case Phase::upToDate:
        dismiss();
        break;
    case Phase::updateAvailable:
        openDownloadPage();
        break;
    case Phase::failed:
        start();
        break;
    case Phase::idle:
    case Phase::checking:
        break;
    }
}

void UpdateCheck::start()
{
    if (m_phase == Phase::checking)
        return;
    m_found.reset();
    m_failure.clear();
    if (!m_controller.isConfigured()) {
        // Said here rather than asked of the controller: a missing address
        // is the installation's, not a fault to report.
        m_failure = tr("No update feed is configured for this installation.");
        setPhase(Phase::failed);
        return;
    }
    // The phase changes before the check is requested, since found() and aborted() drop an outcome
    // that arrives in any other phase, even one sent during the call itself.
    setPhase(Phase::checking);
    // The window shows the outcome itself, so a found version's page opens
    // only from the Update action. A check already running (a scheduled
    // one) is not started twice: its outcome is taken.
    if (m_controller.canCheckForUpdates())
        m_controller.checkForUpdatesInBackground();
}

void UpdateCheck::openDownloadPage()
{
    if (m_phase != Phase::updateAvailable || !m_found)
        return;
    if (m_openUrl)
        m_openUrl(m_found->downloadPage);
    // m_found stays set until the next start(), so version() still returns the last found version
    // while idle.
    setPhase(Phase::idle);
}

// Only the phase changes here. The controller's check is not cancelled, and a start() made while
// it still runs takes its outcome.
void UpdateCheck::dismiss() { setPhase(Phase::idle); }

void UpdateCheck::found(const UpdateItem &item)
{
    if (m_phase != Phase::checking)
        return;
    m_found = item;
    setPhase(Phase::updateAvailable);
}

void UpdateCheck::aborted(const UpdateError &error)
{
    if (m_phase != Phase::checking)
        return;
    // The controller delivers "no newer version" as an error, but here it is a normal result, so
    // it is picked out before the failure path.
    if (error.domain == QLatin1String(FeedUpdater::errorDomain) && error.code == FeedUpdater::noUpdateAvailable) {
        setPhase(Phase::upToDate);
        return;
    }
    m_failure = error.message;
    setPhase(Phase::failed);
}

void UpdateCheck::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

/*
 * Maps the current onboarding step and the state of permissions, downloads and calendar to one
 * page. Every relevant change ends in redecide, which announces a new page only when the result
 * differs. Skip pages queue their own continue action, which changes the step and leads back into
 * redecide. Usage events go out through the supplied callback, and step views are reported only
 * while the container is shown.
 */
#include "Onboarding/OnboardingFlow.h"

#include <QMetaObject>

using Step = OnboardingState::Step;

OnboardingFlow::OnboardingFlow(OnboardingState &state, Permissions &permissions, DownloadProgress &downloads, Track track,
                               QObject *parent)
    : OnboardingFlow(state, permissions, downloads, std::move(track), Options(), parent)
{
}

OnboardingFlow::OnboardingFlow(OnboardingState &state, Permissions &permissions, DownloadProgress &downloads, Track track,
                               Options options, QObject *parent)
    : QObject(parent)
    , m_state(&state)
    , m_permissions(&permissions)
    , m_downloads(&downloads)
    , m_track(std::move(track))
    , m_options(options)
    , m_calendar(options.connectedCalendar)
{
    connect(&state, &OnboardingState::stepChanged, this, &OnboardingFlow::stepChanged);
    connect(&downloads, &DownloadProgress::changed, this, &OnboardingFlow::redecide);
    // Without this option a permission granted while the page is up does not replace the page.
    if (m_options.skipsAllowedPermissions)
        connect(&permissions, &Permissions::canRecordChanged, this, &OnboardingFlow::redecide);
    if (m_calendar)
        connect(m_calendar, &CalendarConnection::connectedAccountChanged, this, &OnboardingFlow::redecide);
    // The state may already be past the welcome step, so the first page is worked out here, once
    // all members are set.
    redecide();
}

void OnboardingFlow::setGatedDownload(bool gated)
{
    if (m_gated == gated)
        return;
    m_gated = gated;
    emit gatedDownloadChanged();
    redecide();
}

bool OnboardingFlow::skipsModelDownload() const
{
    // With no download object the page is shown, not skipped.
    if (!m_downloads)
        return false;
    if (m_gated)
        return m_downloads->isComplete();
    // The summary model goes on in the background only once it is under way;
    // one that fails at once is shown with its reason and a way on.
    using Status = DownloadProgress::EngineStatus;
    const Status summary = m_downloads->summaryStatus();
    const bool underWay = summary == Status::complete || summary == Status::paused
                          || (summary == Status::downloading && m_downloads->bytes(ModelEngine::summary) > 0);
    return m_downloads->transcriptionReady() && underWay;
}

bool OnboardingFlow::skipsPermissions() const
{
    return m_options.skipsAllowedPermissions && m_permissions && m_permissions->canRecord();
}

bool OnboardingFlow::skipsConnectCalendar() const
{
    return m_calendar && m_calendar->hasConnectedAccount();
}

void OnboardingFlow::getStarted()
{
    // If the state does not leave the welcome step, nothing further happens, so a repeated press
    // cannot also pass the permissions step.
    if (!m_state || !m_state->advanceFrom(Step::welcome))
        return;
    // Otherwise the permissions step's empty view moves on.
    if (!m_options.skipsAllowedPermissions && m_permissions && m_permissions->canRecord())
        m_state->advanceFrom(Step::permissions);
}

void OnboardingFlow::continueFrom(Step step)
{
    if (m_state)
        m_state->advanceFrom(step);
}

void OnboardingFlow::containerShown()
{
    // From here on step changes are reported; the step already current is reported below, since no
    // change signal will come for it.
    m_shown = true;
    track(QStringLiteral("Dranivo Onboarding Started"));
    trackStepViewed();
}

void OnboardingFlow::stepChanged()
{
    if (m_shown)
        trackStepViewed();
    redecide();
}

void OnboardingFlow::redecide()
{
    Page next = Page::welcome;
    // A state object that is gone counts as the welcome step.
    const Step step = m_state ? m_state->step() : Step::welcome;
    switch (step) {
    case Step::welcome: next = Page::welcome; break;
    case Step::permissions: next = skipsPermissions() ? Page::permissionsSkip : Page::permissions; break;
    case Step::modelDownload: next = skipsModelDownload() ? Page::modelDownloadSkip : Page::modelDownload; break;
    case Step::connectCalendar: next = skipsConnectCalendar() ? Page::connectCalendarSkip : Page::connectCalendar; break;
    }
    // Download changes can arrive often. Stopping here when the page is the same avoids repeated
    // signals and keeps a skip page from queuing its continue action twice.
    if (next == m_page)
        return;
    m_page = next;
    emit pageChanged();
    // An empty view in place of a page moves on as soon as it is up, on a
    // later turn so the page change lands first; it moves on only from the
    // step it stands for.
    if (next == Page::permissionsSkip || next == Page::modelDownloadSkip || next == Page::connectCalendarSkip)
        QMetaObject::invokeMethod(this, [this, step] { continueFrom(step); }, Qt::QueuedConnection);
}

void OnboardingFlow::track(const QString &event, const QVariantMap &properties)
{
    // The callback may be empty; events are then dropped.
    if (m_track)
        m_track(event, properties);
}

void OnboardingFlow::trackStepViewed()
{
    if (m_state)
        track(QStringLiteral("Dranivo Onboarding Step Viewed"),
              {{QStringLiteral("step_name"), OnboardingState::stepEventName(m_state->step())}});
}

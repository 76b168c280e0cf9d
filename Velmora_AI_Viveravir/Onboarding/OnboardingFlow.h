#pragma once

#include "ModelCatalog/DownloadProgress.h"
#include "Onboarding/CalendarConnection.h"
#include "Onboarding/OnboardingState.h"
#include "Onboarding/Permissions.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The onboarding container's decisions: which page the current step shows,
// the pages' continue actions, the skips (the permissions page when
// recording is already allowed, the model download when its gate is open)
// and the onboarding usage events. Every continue action names the step it
// was given for, so a page's late completion cannot advance a step it no
// longer shows: each opening of the model gate advances once. Options make
// the skips follow the stores while a page is up (a page whose condition
// comes true gives way to an empty view that moves on) and trim the
// download page.
class OnboardingFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the onboarding flow")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Page page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool gatedDownload READ gatedDownload WRITE setGatedDownload NOTIFY gatedDownloadChanged)
    Q_PROPERTY(OnboardingState *state READ state CONSTANT)
    Q_PROPERTY(Permissions *permissions READ permissions CONSTANT)
    Q_PROPERTY(DownloadProgress *downloads READ downloads CONSTANT)
    Q_PROPERTY(bool showsTimeLeft READ showsTimeLeft CONSTANT)
    Q_PROPERTY(bool offersContinueWithoutSummaries READ offersContinueWithoutSummaries CONSTANT)

public:
    enum class Page { welcome, permissions, modelDownload, modelDownloadSkip, connectCalendar, permissionsSkip,
                      connectCalendarSkip };
    Q_ENUM(Page)

    using Track = std::function<void(const QString &, const QVariantMap &)>;

    struct Options
    {
        // The permissions step is passed over whenever recording is allowed,
        // also when that happens while its page is up.
        bool skipsAllowedPermissions = false;
        // The calendar step is passed over while this calendar has a
        // connected account.
        CalendarConnection *connectedCalendar = nullptr;
        // The download page's bytes line names the time left; a failed
        // summary model may be left behind.
        bool showsTimeLeft = true;
        bool offersContinueWithoutSummaries = true;
    };

    OnboardingFlow(OnboardingState &state, Permissions &permissions, DownloadProgress &downloads, Track track,
                   QObject *parent = nullptr);
    OnboardingFlow(OnboardingState &state, Permissions &permissions, DownloadProgress &downloads, Track track,
                   Options options, QObject *parent = nullptr);

    Page page() const { return m_page; }
    bool gatedDownload() const { return m_gated; }
    void setGatedDownload(bool gated);
    OnboardingState *state() const { return m_state; }
    Permissions *permissions() const { return m_permissions; }
    DownloadProgress *downloads() const { return m_downloads; }
    bool skipsModelDownload() const;
    bool skipsPermissions() const;
    bool skipsConnectCalendar() const;
    bool showsTimeLeft() const { return m_options.showsTimeLeft; }
    bool offersContinueWithoutSummaries() const { return m_options.offersContinueWithoutSummaries; }

    // The welcome page's "Get started".
    Q_INVOKABLE void getStarted();
    // A page's continue action, for the step it was shown for.
    Q_INVOKABLE void continueFrom(OnboardingState::Step step);
    // The container came on screen.
    Q_INVOKABLE void containerShown();
    Q_INVOKABLE void containerHidden() { m_shown = false; }

signals:
    void pageChanged();
    void gatedDownloadChanged();

private:
    void stepChanged();
    void redecide();
    void track(const QString &event, const QVariantMap &properties = {});
    void trackStepViewed();

    QPointer<OnboardingState> m_state;
    QPointer<Permissions> m_permissions;
    QPointer<DownloadProgress> m_downloads;
    Track m_track;
    Options m_options;
    QPointer<CalendarConnection> m_calendar;
    bool m_gated = false;
    bool m_shown = false;
    Page m_page = Page::welcome;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include <memory>

class CalendarPaneModel;
class DesignMockEnvironment;
Q_MOC_INCLUDE("States/DesignMockEnvironment.h")
Q_MOC_INCLUDE("Settings/CalendarPaneModel.h")

// The reference build's settings page: which tab is shown and what its
// detail is, the profile header, feedback asked for from a page (which the
// next form takes over once), and the way back to the first-run flow.
class SettingsShellModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Tab and Detail share names: QML reads each through its own enum.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(DesignMockEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(Tab activeTab READ activeTab WRITE select NOTIFY activeTabChanged)
    Q_PROPERTY(Detail detail READ detail NOTIFY activeTabChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY activeTabChanged)
    Q_PROPERTY(QString activeSubtitle READ activeSubtitle NOTIFY activeTabChanged)
    // The exploration topic shown alone (0..18), or -1 for the whole hub.
    Q_PROPERTY(int explorationTopic READ explorationTopic NOTIFY activeTabChanged)
    // [{title, rows: [{tab, label, icon, indented}]}], in drawing order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // What the feedback form now on screen started with: "" or "feature",
    // and its opening text. Set each time the feedback tab is entered.
    Q_PROPERTY(QString formKind READ formKind NOTIFY feedbackFormChanged)
    Q_PROPERTY(QString formBody READ formBody NOTIFY feedbackFormChanged)
    Q_PROPERTY(QString profileName READ profileName NOTIFY profileChanged)
    Q_PROPERTY(QString profileInitial READ profileInitial NOTIFY profileChanged)
    Q_PROPERTY(QString profileEmail READ profileEmail NOTIFY profileChanged)
    // The application's Calendar pane over the reference build's calendar store.
    Q_PROPERTY(CalendarPaneModel *calendar READ calendar NOTIFY environmentChanged)

public:
    enum class Tab {
        preferences, profile, calendar, notifications, keyboardShortcuts, connectors, getHelp, general,
        team, spaces, billing, referrals, designSystem, exploration,
        explorationRecordingBar, explorationRecordingWidget, explorationNoteCard, explorationNoteIcon,
        explorationAskBar, explorationNotionPage, explorationNotionFullPage, explorationDotSpinner,
        explorationUpcomingEvents, explorationMePrompt, explorationMeetingPromo, explorationMeetingBanner,
        explorationMeetingReminder, explorationConnectCalendar, explorationCalendarOnboarding,
        explorationTranscriptPanel, explorationBackgroundDownload, explorationUpdateBanner,
        explorationWhatsNewModal, sendFeedback,
    };
    Q_ENUM(Tab)
    static constexpr int tabCount = int(Tab::sendFeedback) + 1;

    // The page a tab shows.
    enum class Detail { preferences, calendar, keyboardShortcuts, general, designSystem, exploration, sendFeedback, comingSoon };
    Q_ENUM(Detail)

    struct NavRow
    {
        Tab tab;
        const char *icon;
        bool indented;
    };
    struct NavSection
    {
        const char *title; // nullptr: drawn without a heading
        QList<NavRow> rows;
    };

    explicit SettingsShellModel(QObject *parent = nullptr);
    ~SettingsShellModel() override;

    static QString rawValue(Tab tab);
    static std::optional<Tab> tabFromRawValue(const QString &raw);
    Q_INVOKABLE static QString title(Tab tab);
    Q_INVOKABLE static QString subtitle(Tab tab);
    static Detail detailOf(Tab tab);
    static int explorationTopicOf(Tab tab);
    static const QList<NavSection> &navigation();
    // "Re: " + title + " — ".
    static QString feedbackBody(Tab tab);
    // The first word of the name, lower-cased, at the sample organisation.
    static QString mockProfileEmail(const QString &resolvedName);
    static QString initialOf(const QString &resolvedName);

    DesignMockEnvironment *environment() const { return m_environment; }
    CalendarPaneModel *calendar() const { return m_calendar.get(); }
    void setEnvironment(DesignMockEnvironment *environment);

    Tab activeTab() const { return m_active; }
    Detail detail() const { return detailOf(m_active); }
    QString activeTitle() const { return title(m_active); }
    QString activeSubtitle() const { return subtitle(m_active); }
    int explorationTopic() const { return explorationTopicOf(m_active); }
    QVariantList sections() const;
    QString formKind() const { return m_formKind; }
    QString formBody() const { return m_formBody; }
    QString profileName() const;
    QString profileInitial() const { return initialOf(profileName()); }
    QString profileEmail() const { return mockProfileEmail(profileName()); }

    // A row's tap.
    Q_INVOKABLE void select(Tab tab);
    // A page's "Send feedback": an idea about that tab, in a fresh form.
    Q_INVOKABLE void requestFeedback(Tab tab);
    // "Continue" in the confirmation: the download first, then onboarding,
    // whose reset sends the window back to the first-run flow.
    Q_INVOKABLE void returnToWelcome();

signals:
    void environmentChanged();
    void activeTabChanged();
    void feedbackFormChanged();
    void profileChanged();

private:
    void setActive(Tab tab);

    QPointer<DesignMockEnvironment> m_environment;
    std::unique_ptr<CalendarPaneModel> m_calendar;
    QMetaObject::Connection m_busConnection;
    QMetaObject::Connection m_nameConnection;
    Tab m_active = Tab::preferences;
    // Asked for by a page and not yet taken by a form.
    std::optional<QString> m_pendingBody;
    QString m_formKind;
    QString m_formBody;
};

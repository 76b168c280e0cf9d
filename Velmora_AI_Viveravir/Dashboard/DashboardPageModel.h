#pragma once

#include "Dashboard/DashboardCalendar.h"
#include "Dashboard/DashboardNavigation.h"
#include "Dashboard/DashboardNotesModel.h"
#include "Dashboard/UpcomingEventsModel.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class NotesStore;
class ToastState;
class UserDefaults;

// The home page's behaviour: the filtered, grouped notes, which content the
// page shows, the keyboard selection, starring, and the delete flow with its
// confirmation. Views report clicks and keys; this object decides.
class DashboardPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")
    Q_PROPERTY(DashboardNotesModel *notes READ notes CONSTANT)
    Q_PROPERTY(UpcomingEventsModel *upcoming READ upcoming CONSTANT)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool showLiveRow READ showLiveRow WRITE setShowLiveRow NOTIFY showLiveRowChanged)
    Q_PROPERTY(bool modalPresented READ modalPresented WRITE setModalPresented NOTIFY modalPresentedChanged)
    Q_PROPERTY(bool calendarCollapsed READ calendarCollapsed WRITE setCalendarCollapsed NOTIFY calendarCollapsedChanged)
    Q_PROPERTY(bool deletePending READ deletePending NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage CONSTANT)
    Q_PROPERTY(QString selectedNoteId READ selectedNoteId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedEventId READ selectedEventId NOTIFY selectionChanged)
    Q_PROPERTY(bool showsCalendarBanner READ showsCalendarBanner NOTIFY showsCalendarBannerChanged)
    Q_PROPERTY(QString calendarError READ calendarError NOTIFY calendarErrorChanged)

public:
    // What stands in the content area.
    enum class Content { notesList, starredEmpty, emptyFull, emptyCompact };
    Q_ENUM(Content)

    using UsageSink = std::function<void(const QString &, const QVariantMap &)>;
    using Clock = std::function<QDateTime()>;

    struct Dependencies
    {
        NotesStore &store;
        UserDefaults &defaults;
        DashboardCalendar &calendar;
        ToastState *toasts = nullptr;
        UsageSink usage;
        Clock clock;
        bool firstLaunch = false;
    };

    explicit DashboardPageModel(Dependencies deps, QObject *parent = nullptr);

    DashboardNotesModel *notes() { return &m_notes; }
    UpcomingEventsModel *upcoming() { return m_upcoming.get(); }
    Content content() const;
    bool showLiveRow() const { return m_showLiveRow; }
    void setShowLiveRow(bool show);
    bool modalPresented() const { return m_modalPresented; }
    void setModalPresented(bool presented);
    bool calendarCollapsed() const;
    void setCalendarCollapsed(bool collapsed);
    bool deletePending() const { return m_pendingDelete.has_value(); }
    QString deleteDialogTitle() const;
    QString deleteDialogMessage() const;
    QString selectedNoteId() const;
    QString selectedEventId() const;
    const std::optional<DashboardNavID> &selection() const { return m_selection; }
    QList<DashboardNavID> navigationOrder() const;
    // The connect-calendar banner: while never connected, until hidden for this page.
    bool showsCalendarBanner() const;
    // Why the last connection attempt failed, for the banner; empty when it did not.
    QString calendarError() const { return m_calendar.lastError(); }

    // A key press on the notes list; true when the page used it.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool textInputFocused);
    // A click on a card or an event row.
    Q_INVOKABLE void openNote(const QString &noteId);
    Q_INVOKABLE void openEvent(const QString &eventId);
    Q_INVOKABLE void requestDelete(const QString &noteId);
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE bool toggleStar(const QString &noteId);
    Q_INVOKABLE void setFilterStarred(bool starred);
    Q_INVOKABLE void hideCalendarBanner();
    // The calendar follows the attempt in its own state; the banner goes once it is no longer disconnected.
    Q_INVOKABLE void connectCalendar();
    // Each time the page comes on screen.
    Q_INVOKABLE void trackViewed();

signals:
    void contentChanged();
    void showLiveRowChanged();
    void modalPresentedChanged();
    void calendarCollapsedChanged();
    void pendingDeleteChanged();
    void selectionChanged();
    void showsCalendarBannerChanged();
    void calendarErrorChanged();
    void openNoteRequested(const QString &noteId, const QString &groupLabel);
    void openEventRequested(const QString &eventId);
    // The view scrolls the note's row to the centre, or the list to its top for an event.
    void scrollToRowRequested(int row);
    void scrollToTopRequested();
    // A deletion that the store refused; the note stays.
    void deleteFailed(const QString &description);

private:
    void setSelection(const std::optional<DashboardNavID> &selection);
    void activateSelection();
    void track(const QString &event, const QVariantMap &properties) const;
    QDateTime now() const;

    NotesStore &m_store;
    UserDefaults &m_defaults;
    DashboardCalendar &m_calendar;
    ToastState *m_toasts;
    UsageSink m_usage;
    Clock m_clock;
    bool m_firstLaunch;
    DashboardNotesModel m_notes;
    std::unique_ptr<UpcomingEventsModel> m_upcoming;
    bool m_showLiveRow = false;
    bool m_modalPresented = false;
    std::optional<Sample::Note> m_pendingDelete;
    std::optional<DashboardNavID> m_selection;
    Content m_lastContent = Content::notesList;
    bool m_calendarBannerHidden = false;
    bool m_lastShowsBanner = false;
    QString m_lastCalendarError;
};

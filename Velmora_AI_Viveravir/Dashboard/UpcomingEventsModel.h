#pragma once

#include "Dashboard/DashboardCalendar.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The upcoming-events card: whether it stands at all and in which state
// (loading while an account connects, a badge while offline or signed out),
// the coming days cut into pages of eight events, page turning, collapsing
// to the next event, and the rows' texts.
class UpcomingEventsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard page")
    Q_PROPERTY(bool shown READ shown NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(Badge badge READ badge NOTIFY stateChanged)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pagesChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(bool showsPager READ showsPager NOTIFY pagesChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY pagesChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY pagesChanged)
    Q_PROPERTY(bool pageForward READ pageForward NOTIFY pagesChanged)
    // The days of the page on screen, each with its rows' texts.
    Q_PROPERTY(QVariantList days READ days NOTIFY pagesChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY pagesChanged)
    Q_PROPERTY(QString nextSummary READ nextSummary NOTIFY pagesChanged)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY pagesChanged)
    // Expanded, loaded and nothing to list, with no badge beside the title.
    Q_PROPERTY(bool showsEmptyMessage READ showsEmptyMessage NOTIFY pagesChanged)

public:
    enum class Badge { none, offline, needsReauth };
    Q_ENUM(Badge)

    static constexpr int maxEventsPerPage = 8;

    struct Hooks
    {
        std::function<bool()> collapsed;
        std::function<void(bool)> setCollapsed;
        std::function<void(const QString &, const QVariantMap &)> usage;
        std::function<QDateTime()> clock;
    };

    // Where another card over the same calendar differs from the dashboard's.
    struct Options
    {
        // Also loading while connected, until the first reload brings events.
        bool loadingUntilFirstEvents = false;
        // While connecting the card stands unfolded and its fold button does nothing.
        bool unfoldedWhileConnecting = false;
        // A loaded card with no days says so, unless a badge explains why.
        bool emptyMessage = false;
    };

    UpcomingEventsModel(DashboardCalendar &calendar, Hooks hooks, QObject *parent = nullptr);
    UpcomingEventsModel(DashboardCalendar &calendar, Hooks hooks, Options options, QObject *parent = nullptr);

    // Days cut into pages of at most `perPage` events; a day that does not
    // fit goes on under the same day on the next page, and an empty day
    // takes no place of its own.
    static QList<QList<EventDayGroup>> pages(const QList<EventDayGroup> &groups, int perPage);

    bool shown() const;
    bool loading() const;
    Badge badge() const;
    bool collapsed() const;
    int pageIndex() const;
    int pageCount() const { return int(m_pages.size()); }
    bool showsPager() const { return !collapsed() && pageCount() >= 2; }
    bool canGoBack() const { return pageIndex() > 0; }
    bool canGoForward() const { return pageIndex() + 1 < pageCount(); }
    bool pageForward() const { return m_pageForward; }
    QList<EventDayGroup> currentPage() const;
    QVariantList days() const;
    bool hasNext() const { return m_next.has_value(); }
    QString nextSummary() const { return m_next ? m_next->summary : QString(); }
    QString nextLabel() const;
    bool showsEmptyMessage() const;

    Q_INVOKABLE void showPreviousPage();
    Q_INVOKABLE void showNextPage();
    Q_INVOKABLE void toggleCollapsed();
    // While connecting the card opens nothing.
    Q_INVOKABLE void openEvent(const QString &eventId);
    Q_INVOKABLE void reconnect();

public slots:
    void collapsedPreferenceChanged() { emit collapsedChanged(); emit pagesChanged(); }

signals:
    void stateChanged();
    void collapsedChanged();
    void pagesChanged();
    // After a turn by the pager: the way it went and the days of the page it left, which slide out.
    void pageTurned(bool forward, const QVariantList &previousDays);
    void eventOpened(const QString &eventId);

private:
    void reload();
    void turn(bool forward, int index);

    DashboardCalendar &m_calendar;
    Hooks m_hooks;
    Options m_options;
    DashboardCalendar::Connection m_connection;
    bool m_loading = false;
    QList<QList<EventDayGroup>> m_pages;
    std::optional<UpcomingEvent> m_next;
    int m_pageIndex = 0;
    bool m_pageForward = true;
};

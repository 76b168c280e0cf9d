#pragma once

#include "Dashboard/DashboardCalendar.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>
#include <QVariantMap>
#include <memory>
#include <vector>

using Waiting::pumpUntil;

// Delayed calls that run only when the test moves time on.
class FakeScheduler final : public DelayScheduler
{
public:
    struct Entry
    {
        qint64 due;
        std::function<void()> fn;
        // Shared with the Call handle, because either one may outlive the other: the entry leaves
        // the queue when it runs, the handle goes when its owner drops it.
        std::shared_ptr<bool> cancelled;
    };
    class Call final : public ScheduledCall
    {
    public:
        explicit Call(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) {}
        // Dropping the handle cancels the call as well, so the result of schedule() must be kept
        // for as long as the call is wanted.
        ~Call() override { *m_flag = true; }
        void cancel() override { *m_flag = true; }

    private:
        std::shared_ptr<bool> m_flag;
    };

    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        auto flag = std::make_shared<bool>(false);
        m_entries.push_back({m_now + delay.count(), std::move(fn), flag});
        return std::make_unique<Call>(flag);
    }
    // Moves time to the end first, then runs what is due in the order it was scheduled. A call
    // scheduled from inside fn counts from that end: after advance(250), a new 100 ms delay is due
    // at 350 and waits, while a zero delay runs in the same advance.
    void advance(qint64 ms)
    {
        m_now += ms;
        for (;;) {
            auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.due <= m_now; });
            if (it == m_entries.end())
                return;
            // Taken out of the vector before fn runs, since fn may call schedule(), and that
            // push_back can invalidate the iterator.
            Entry e = std::move(*it);
            m_entries.erase(it);
            if (!*e.cancelled)
                e.fn();
        }
    }
    // Cancelled entries stay queued until their due time passes, so the queue's size alone would
    // count too many.
    int live() const
    {
        return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !*e.cancelled; }));
    }

private:
    qint64 m_now = 0;
    std::vector<Entry> m_entries;
};

// A calendar whose state the test sets.
class FakeDashboardCalendar final : public DashboardCalendar
{
public:
    // Assigning a field tells no listener; a test must emit changed() itself, as setEvents() does
    // for days.
    Connection state = Connection::disconnected;
    QList<EventDayGroup> days;
    int connectCalls = 0;
    QString error;

    Connection connection() const override { return state; }
    QString lastError() const override { return error; }
    QList<EventDayGroup> upcomingDayGroups() const override { return days; }
    std::optional<UpcomingEvent> nextUpcomingEvent() const override
    {
        // Skips days without events, such as the empty group that setEvents(0) leaves.
        for (const auto &d : days)
            if (!d.events.isEmpty())
                return d.events.first();
        return std::nullopt;
    }
    void connectAccount() override { ++connectCalls; }

    void setEvents(int count, const QDate &day = QDate(2025, 3, 14))
    {
        EventDayGroup g{day, {}};
        for (int i = 0; i < count; ++i)
            g.events.append(UpcomingEvent{QStringLiteral("ev%1").arg(i), QStringLiteral("Event %1").arg(i), {}, {}, {}, {}, {}, {}});
        days = {g};
        emit changed();
    }
};

struct RecordedEvent
{
    QString name;
    QVariantMap properties;
};

// A notes store over a temporary folder with a fixed clock in UTC.
class DashboardTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        m_store = openStore();
    }

    std::unique_ptr<NotesStore> openStore()
    {
        return std::make_unique<NotesStore>(NotesStore::Locations{dataFolder(), tempFile(QStringLiteral("Trash"))}, *m_defaults,
                                            [this] { return m_now; }, dates());
    }
    static DateContext dates() { return DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()}; }
    QString dataFolder() const { return tempFile(QStringLiteral("data")); }
    QString dbPath() const { return dataFolder() + QStringLiteral("/notes.sqlite"); }

    // A note saved `hoursAgo` before now, listed and stored (so search finds it).
    Sample::Note addNote(const QString &title, double hoursAgo, bool starred = false, const QString &notes = {},
                         const QString &summary = {})
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        // Cut to whole seconds: 0.1 hours becomes 360 seconds before m_now.
        n.savedAt = m_now.addSecs(qint64(-hoursAgo * 3600));
        n.time = NotesStore::timeLabel(n.savedAt, m_now, dates());
        n.starred = starred;
        if (!summary.isEmpty()) {
            n.summaryMarkdown = summary;
            n.summary = summary;
        }
        if (!notes.isEmpty())
            n.userNotes = notes;
        // The listed copy goes without the long texts, while the full note is what gets persisted
        // below.
        Sample::Note lite = n;
        lite.userNotes.reset();
        lite.summaryMarkdown.reset();
        // Goes on top whatever its date, so the store's list follows the order of the addNote
        // calls.
        m_store->insertNoteAtTop(lite);
        (void)m_store->persist(n, NotesStore::allContent);
        return lite;
    }

    NotesStore::Clock clock() { return [this] { return m_now; }; }
    std::function<void(const QString &, const QVariantMap &)> usage()
    {
        return [this](const QString &name, const QVariantMap &p) { m_events.push_back({name, p}); };
    }

    QDateTime m_now = QDateTime(QDate(2025, 3, 14), QTime(15, 0), QTimeZone::utc());
    // Declared before m_store, so it is destroyed after the store that was built with it.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<NotesStore> m_store;
    std::vector<RecordedEvent> m_events;
};

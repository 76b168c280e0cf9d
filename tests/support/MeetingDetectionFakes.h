/*
 * Lets a test drive meeting detection by hand: the test changes a fake's state through a setter or
 * a public field, and the setters emit the interface's change signal. Time passes only inside
 * SteppedScheduler::advance(), which runs due callbacks on the caller's stack, while clock() hands
 * the same time to code that takes a function. Public counters tell the test how often something
 * was asked. Nothing here locks, so a test keeps all of it on one thread.
 */
#pragma once

// Stand-ins for what meeting detection reads of the desktop: the sound
// server's recording clients, the active window, the accessibility tree, the
// banner windows, the recording, and a clock with a scheduler on it.

#include "Foundation/DelayScheduler.h"
#include "MeetingDetection/BannerPanel.h"
#include "MeetingDetection/MeetingRecording.h"
#include "Platform/Desktop/AccessibilityTree.h"
#include "Platform/Desktop/FrontmostWindow.h"
#include "Platform/Desktop/MicrophoneClients.h"

#include <QDateTime>

#include <algorithm>
#include <tuple>
#include <map>
#include <memory>
#include <vector>

// A clock that only moves when the test says so, and the delays on it.
class SteppedScheduler final : public DelayScheduler
{
public:
    explicit SteppedScheduler(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)) : m_now(start) {}

    // Destroying the returned handle leaves the call pending; only cancel() stops it.
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        // The due time is absolute on the elapsed scale: a delay of 500 asked for at 1000 falls
        // due at 1500. The sequence number keeps calls with equal due times in the order they were
        // scheduled.
        auto entry = std::make_shared<Entry>(Entry{m_elapsed + delay.count(), m_sequence++, std::move(fn), false});
        m_entries.push_back(entry);
        struct Call : ScheduledCall
        {
            // Weak, so once the call has run and its entry is gone, cancel() does nothing.
            std::weak_ptr<Entry> entry;
            void cancel() override
            {
                if (auto e = entry.lock())
                    e->cancelled = true;
            }
        };
        auto call = std::make_unique<Call>();
        call->entry = entry;
        return call;
    }

    // Moves the clock on, running every call that falls due on the way, in order.
    void advance(qint64 ms)
    {
        // The end is fixed up front and the earliest entry is looked up afresh each round, so
        // calls scheduled by a callback count too. With advance(1000) from 0, a call due at 300
        // that schedules another 500 later sees that one run at 800, and the clock ends at 1000. A
        // callback that keeps rescheduling itself with no delay would never let the loop end.
        const qint64 until = m_elapsed + ms;
        for (;;) {
            auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) {
                return std::tie(a->due, a->sequence) < std::tie(b->due, b->sequence);
            });
            if (next == m_entries.end() || (*next)->due > until)
                break;
            // Held and taken off the list before it runs: the callback may schedule, and growing
            // the vector would invalidate the iterator.
            auto entry = *next;
            m_entries.erase(next);
            // The callback sees its own due time as now; the maximum keeps an entry that is
            // already overdue from turning the clock back.
            m_elapsed = std::max(m_elapsed, entry->due);
            if (!entry->cancelled)
                entry->fn();
        }
        m_elapsed = until;
    }

    // Cancelled entries stay in the list until their due time passes, so they are left out of the
    // count here.
    int live() const
    {
        return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return !e->cancelled; }));
    }
    QDateTime now() const { return m_now.addMSecs(m_elapsed); }
    std::function<QDateTime()> clock() const
    {
        // Captures this scheduler, which must outlive the returned function.
        return [this] { return now(); };
    }

private:
    struct Entry
    {
        qint64 due;
        qint64 sequence;
        std::function<void()> fn;
        bool cancelled;
    };
    QDateTime m_now;
    qint64 m_elapsed = 0;
    qint64 m_sequence = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

class FakeMicrophoneClients final : public MicrophoneClients
{
public:
    QList<MicrophoneClient> clients() override
    {
        ++queries;
        return list;
    }
    void startWatching() override
    {
        // Counts changes from stopped to watching, so a repeated start adds nothing.
        if (!watching)
            ++starts;
        watching = true;
    }
    void stopWatching() override { watching = false; }
    bool isWatching() const override { return watching; }

    // The client list changes and the server says so.
    void set(QList<MicrophoneClient> clients)
    {
        // Stored before the signal, so a slot that queries at once gets the new list. While not
        // watching, the list changes silently and shows at the next query.
        list = std::move(clients);
        if (watching)
            emit changed();
    }

    static MicrophoneClient named(const QString &binary, const QString &appName = {}, qint64 pid = 4242)
    {
        MicrophoneClient c;
        c.binary = binary;
        c.appName = appName;
        c.pid = pid;
        return c;
    }

    QList<MicrophoneClient> list;
    bool watching = false;
    int starts = 0;
    int queries = 0;
};

class FakeFrontmostWindow final : public FrontmostWindow
{
public:
    std::optional<ActiveWindowInfo> activeWindow() override { return window; }
    void startWatching() override { ++starts; }
    void activate(std::optional<ActiveWindowInfo> w)
    {
        // An empty value means no active window. The signal goes out whether or not
        // startWatching() was called.
        window = std::move(w);
        emit activated();
    }
    static ActiveWindowInfo of(const QString &binary, const QString &wmClass, const QString &title = {}, qint64 pid = 77)
    {
        ActiveWindowInfo w;
        w.pid = pid;
        w.binary = binary;
        // The instance is the class in lower case: "Editor" gives "editor".
        w.wmInstance = wmClass.toLower();
        w.wmClass = wmClass;
        w.title = title;
        return w;
    }

    std::optional<ActiveWindowInfo> window;
    int starts = 0;
};

// A tree written out in the test; elements are copied on each read.
struct FakeNode
{
    AccessibleElement::Role role = AccessibleElement::Role::other;
    QString name;
    std::optional<QString> document;
    std::optional<QString> url;
    bool focused = false;
    std::vector<FakeNode> children;
};

class FakeElement final : public AccessibleElement
{
public:
    // Owns its copy of the node, so an element already handed out keeps its old content when the
    // test edits the tree.
    explicit FakeElement(FakeNode node) : m_node(std::move(node)) {}
    Role role() const override { return m_node.role; }
    QString name() const override { return m_node.name; }
    std::optional<QString> documentAddress() const override { return m_node.document; }
    std::optional<QString> webAddress() const override { return m_node.url; }
    bool isFocusedWindow() const override { return m_node.focused; }
    std::vector<std::unique_ptr<AccessibleElement>> children() const override
    {
        std::vector<std::unique_ptr<AccessibleElement>> out;
        for (const FakeNode &c : m_node.children)
            out.push_back(std::make_unique<FakeElement>(c));
        return out;
    }

private:
    FakeNode m_node;
};

class FakeAccessibilityTree final : public AccessibilityTree
{
public:
    bool isTrusted() override
    {
        ++trustReads;
        return trusted;
    }
    std::unique_ptr<AccessibleElement> application(qint64 pid) override
    {
        // Counts lookups of unknown processes too, which return null. The trusted flag plays no
        // part here.
        ++reads;
        const auto it = apps.find(pid);
        if (it == apps.end())
            return nullptr;
        return std::make_unique<FakeElement>(it->second);
    }

    bool trusted = true;
    std::map<qint64, FakeNode> apps;
    int reads = 0;
    int trustReads = 0;
};

// Records what the controller asks of its window.
class FakeBannerPanel final : public BannerPanel
{
public:
    // Shared with the test, which can still read it after the panel is gone. Entries at the same
    // index in both lists belong to one present() call.
    struct Log
    {
        int presented = 0;
        int orderedOut = 0;
        QStringList identifiers;
        QList<Presentation> presentations;
    };
    explicit FakeBannerPanel(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void present(const QString &identifier, const Presentation &p) override
    {
        m_showing = true;
        m_identifier = identifier;
        ++m_log->presented;
        m_log->identifiers << identifier;
        m_log->presentations << p;
    }
    void orderOut() override
    {
        // Counts only hides of a showing banner; presenting over a showing one adds to presented,
        // not to this.
        if (m_showing)
            ++m_log->orderedOut;
        m_showing = false;
        m_identifier.clear();
    }
    bool isShowing() const override { return m_showing; }
    QString identifier() const override { return m_identifier; }

private:
    std::shared_ptr<Log> m_log;
    bool m_showing = false;
    QString m_identifier;
};

// A recording whose status the test sets; start and stop move it as the
// real one does, without capture.
class FakeMeetingRecording final : public MeetingRecording
{
public:
    Status status() const override { return m_status; }
    void startRecording() override
    {
        ++starts;
        // Cleared before the status moves, so a statusChanged slot already finds no origin.
        setAutoStopOrigin(std::nullopt); // a start clears the origin
        setStatus(startGoesStraightToRecording ? Status::recording : Status::preparing);
    }
    void stopRecording() override
    {
        ++stops;
        // Stays at summarizing until the test sets the next status.
        setStatus(Status::summarizing);
    }
    std::optional<AutoStopOrigin> autoStopOrigin() const override { return m_origin; }
    void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin) override
    {
        // An equal value emits nothing, so starting with no origin set raises no origin signal.
        if (m_origin == origin)
            return;
        m_origin = origin;
        emit autoStopOriginChanged();
    }
    void setStatus(Status s)
    {
        if (m_status == s)
            return;
        m_status = s;
        emit statusChanged();
    }

    // When false, a start stops at preparing and the test moves it on with setStatus().
    bool startGoesStraightToRecording = false;
    int starts = 0;
    int stops = 0;

private:
    Status m_status = Status::idle;
    std::optional<AutoStopOrigin> m_origin;
};

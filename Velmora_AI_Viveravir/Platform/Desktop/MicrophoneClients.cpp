#include "MicrophoneClients.h"
#include "ProcessSandbox.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

#include <pulse/pulseaudio.h>

#include <set>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

class Locker
{
public:
    explicit Locker(pa_threaded_mainloop *m) : m_loop(m) { pa_threaded_mainloop_lock(m_loop); }
    ~Locker() { pa_threaded_mainloop_unlock(m_loop); }

private:
    pa_threaded_mainloop *m_loop;
};

QString prop(const pa_proplist *props, const char *key)
{
    const char *v = pa_proplist_gets(props, key);
    return v ? QString::fromUtf8(v) : QString();
}

// A sandboxed process names its application in its cgroup; the portal's
// property says it too.
QString flatpakIdOf(qint64 pid, const pa_proplist *props)
{
    const QString portal = prop(props, "pipewire.access.portal.app_id");
    if (!portal.isEmpty())
        return portal;
    return ProcessSandbox::flatpakAppId(pid);
}

class PulseMicrophoneClients final : public MicrophoneClients
{
public:
    ~PulseMicrophoneClients() override { disconnect(); }

    QList<MicrophoneClient> clients() override
    {
        if (!connectServer())
            return {};
        Query q;
        q.loop = m_loop;
        Locker lock(m_loop);
        pa_operation *sources = pa_context_get_source_info_list(m_context, &Query::onSource, &q);
        pa_operation *outputs = pa_context_get_source_output_info_list(m_context, &Query::onOutput, &q);
        wait(sources);
        wait(outputs);
        QList<MicrophoneClient> result;
        const qint64 self = ::getpid();
        for (const auto &o : q.outputs) {
            if (o.corked || q.monitors.count(o.source) || o.client.pid == self)
                continue;
            result.append(o.client);
        }
        return result;
    }

    void startWatching() override
    {
        if (m_watching)
            return;
        m_watching = true;
        if (!connectServer())
            return;
        Locker lock(m_loop);
        pa_operation_unref(pa_context_get_server_info(m_context, &PulseMicrophoneClients::onServerInfo, this));
        pa_operation_unref(pa_context_subscribe(
            m_context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
            nullptr));
    }

    void stopWatching() override
    {
        if (!m_watching)
            return;
        m_watching = false;
        if (!m_context)
            return;
        Locker lock(m_loop);
        pa_operation_unref(pa_context_subscribe(m_context, PA_SUBSCRIPTION_MASK_NULL, nullptr, nullptr));
    }

    bool isWatching() const override { return m_watching; }

private:
    struct Output
    {
        MicrophoneClient client;
        uint32_t source = PA_INVALID_INDEX;
        bool corked = false;
    };
    struct Query
    {
        pa_threaded_mainloop *loop = nullptr;
        std::set<uint32_t> monitors;
        std::vector<Output> outputs;

        static void onSource(pa_context *, const pa_source_info *info, int eol, void *self)
        {
            auto *q = static_cast<Query *>(self);
            if (eol) {
                pa_threaded_mainloop_signal(q->loop, 0);
                return;
            }
            if (info && info->monitor_of_sink != PA_INVALID_INDEX)
                q->monitors.insert(info->index);
        }
        static void onOutput(pa_context *, const pa_source_output_info *info, int eol, void *self)
        {
            auto *q = static_cast<Query *>(self);
            if (eol) {
                pa_threaded_mainloop_signal(q->loop, 0);
                return;
            }
            if (!info)
                return;
            Output o;
            o.source = info->source;
            o.corked = info->corked;
            o.client.pid = prop(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
            o.client.binary = prop(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
            o.client.appName = prop(info->proplist, PA_PROP_APPLICATION_NAME);
            o.client.appId = prop(info->proplist, PA_PROP_APPLICATION_ID);
            o.client.flatpakId = flatpakIdOf(o.client.pid, info->proplist);
            q->outputs.push_back(std::move(o));
        }
    };

    // With the loop locked.
    void wait(pa_operation *op)
    {
        if (!op)
            return;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && pa_context_get_state(m_context) == PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
        pa_operation_unref(op);
    }

    bool connectServer()
    {
        if (m_context) {
            Locker lock(m_loop);
            if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
                return true;
        }
        disconnect();
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        pa_proplist *props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Velmora meeting detection");
        m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), nullptr, props);
        pa_proplist_free(props);
        pa_context_set_state_callback(m_context, [](pa_context *, void *l) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0);
        }, m_loop);
        pa_context_set_subscribe_callback(m_context, &PulseMicrophoneClients::onEvent, this);
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            disconnect();
            return false;
        }
        bool ready = false;
        {
            Locker lock(m_loop);
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
                for (;;) {
                    const pa_context_state_t s = pa_context_get_state(m_context);
                    if (s == PA_CONTEXT_READY) {
                        ready = true;
                        break;
                    }
                    if (!PA_CONTEXT_IS_GOOD(s))
                        break;
                    pa_threaded_mainloop_wait(m_loop);
                }
            }
        }
        if (!ready) {
            disconnect();
            return false;
        }
        if (m_watching) {
            m_watching = false;
            startWatching();
        }
        return true;
    }

    void disconnect()
    {
        if (m_loop)
            pa_threaded_mainloop_stop(m_loop);
        if (m_context) {
            pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        if (m_loop) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
        m_defaultSource.clear();
        m_haveDefault = false;
    }

    // On the server's thread: hand the news to the owner's thread.
    void postChanged()
    {
        QPointer<PulseMicrophoneClients> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (self && self->m_watching)
                emit self->changed();
        }, Qt::QueuedConnection);
    }

    static void onEvent(pa_context *c, pa_subscription_event_type_t type, uint32_t, void *userdata)
    {
        auto *self = static_cast<PulseMicrophoneClients *>(userdata);
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT)
            self->postChanged();
        else if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
            pa_operation_unref(pa_context_get_server_info(c, &PulseMicrophoneClients::onServerInfo, self));
    }

    // A new default input counts as a change; a server event that keeps it does not.
    static void onServerInfo(pa_context *, const pa_server_info *info, void *userdata)
    {
        auto *self = static_cast<PulseMicrophoneClients *>(userdata);
        const std::string name = info && info->default_source_name ? info->default_source_name : "";
        const bool first = !self->m_haveDefault;
        self->m_haveDefault = true;
        if (name == self->m_defaultSource)
            return;
        self->m_defaultSource = name;
        if (!first)
            self->postChanged();
    }

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_watching = false;
    // Touched on the server's thread only.
    std::string m_defaultSource;
    bool m_haveDefault = false;
};

} // namespace

std::unique_ptr<MicrophoneClients> MicrophoneClients::pulseAudio()
{
    return std::make_unique<PulseMicrophoneClients>();
}

#include "AccessibilityTree.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

// The GLib headers name a struct member "signals", which Qt defines away.
#undef signals
#include <atspi/atspi.h>
#define signals Q_SIGNALS

namespace {

QString takeString(gchar *s)
{
    if (!s)
        return {};
    QString value = QString::fromUtf8(s);
    g_free(s);
    return value;
}

class AtSpiElement final : public AccessibleElement
{
public:
    explicit AtSpiElement(AtspiAccessible *a) : m_a(a) {}
    ~AtSpiElement() override { g_object_unref(m_a); }

    Role role() const override
    {
        switch (atspi_accessible_get_role(m_a, nullptr)) {
        case ATSPI_ROLE_APPLICATION: return Role::application;
        case ATSPI_ROLE_FRAME:
        case ATSPI_ROLE_WINDOW: return Role::window;
        case ATSPI_ROLE_DOCUMENT_WEB: return Role::webArea;
        default: return Role::other;
        }
    }

    QString name() const override { return takeString(atspi_accessible_get_name(m_a, nullptr)); }

    std::optional<QString> documentAddress() const override { return docUrl(); }
    std::optional<QString> webAddress() const override { return docUrl(); }

    bool isFocusedWindow() const override
    {
        AtspiStateSet *states = atspi_accessible_get_state_set(m_a);
        const bool active = states && atspi_state_set_contains(states, ATSPI_STATE_ACTIVE);
        if (states)
            g_object_unref(states);
        return active;
    }

    std::vector<std::unique_ptr<AccessibleElement>> children() const override
    {
        std::vector<std::unique_ptr<AccessibleElement>> out;
        const gint n = atspi_accessible_get_child_count(m_a, nullptr);
        for (gint i = 0; i < n && i < 512; ++i)
            if (AtspiAccessible *child = atspi_accessible_get_child_at_index(m_a, i, nullptr))
                out.push_back(std::make_unique<AtSpiElement>(child));
        return out;
    }

private:
    // Browsers publish the page address as the document's "DocURL".
    std::optional<QString> docUrl() const
    {
        AtspiDocument *doc = atspi_accessible_get_document_iface(m_a);
        if (!doc)
            return std::nullopt;
        gchar *value = atspi_document_get_document_attribute_value(doc, const_cast<gchar *>("DocURL"), nullptr);
        g_object_unref(doc);
        const QString url = takeString(value);
        if (url.isEmpty())
            return std::nullopt;
        return url;
    }

    AtspiAccessible *m_a;
};

class AtSpiTree final : public AccessibilityTree
{
public:
    bool isTrusted() override
    {
        // Reading other applications needs the desktop's accessibility
        // switch on. Asked only of a running bus: a call would start one.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()
            || !bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value())
            return false;
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
        const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 500);
        return reply.isValid() && reply.value().variant().toBool();
    }

    std::unique_ptr<AccessibleElement> application(qint64 pid) override
    {
        if (pid <= 0 || !ensureInit())
            return nullptr;
        AtspiAccessible *desktop = atspi_get_desktop(0);
        if (!desktop)
            return nullptr;
        std::unique_ptr<AccessibleElement> found;
        const gint n = atspi_accessible_get_child_count(desktop, nullptr);
        for (gint i = 0; i < n && !found; ++i) {
            AtspiAccessible *app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (!app)
                continue;
            if (qint64(atspi_accessible_get_process_id(app, nullptr)) == pid)
                found = std::make_unique<AtSpiElement>(app);
            else
                g_object_unref(app);
        }
        g_object_unref(desktop);
        return found;
    }

private:
    bool ensureInit()
    {
        if (!m_initialised) {
            m_initialised = true;
            m_ok = atspi_init() >= 0;
            // A silent application must not stall the caller for D-Bus's 25 s.
            atspi_set_timeout(800, 2000);
        }
        return m_ok;
    }
    bool m_initialised = false;
    bool m_ok = false;
};

} // namespace

std::unique_ptr<AccessibilityTree> AccessibilityTree::atSpi()
{
    return std::make_unique<AtSpiTree>();
}

#pragma once

#include <QDBusVariant>
#include <QObject>
#include <memory>
#include <optional>

// What the desktop says about appearance: the colour scheme and whether
// animations should be reduced. The values come from a backend, so tests and
// screenshots can pin them.
struct DesktopAppearance
{
    bool dark = false;
    bool reduceMotion = false;
    bool operator==(const DesktopAppearance &) const = default;
};

class DesktopSettingsBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual DesktopAppearance current() const = 0;
signals:
    void changed();
};

// The desktop portal's org.freedesktop.appearance color-scheme (1 = prefer
// dark) and reduced-motion, or GNOME's enable-animations through the same
// portal; light and full motion until the portal answers, or when it is absent.
class PortalDesktopSettingsBackend : public DesktopSettingsBackend
{
    Q_OBJECT
public:
    explicit PortalDesktopSettingsBackend(QObject *parent = nullptr);
    DesktopAppearance current() const override { return m_value; }

private slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void readAll();
    void apply(const QString &ns, const QString &key, const QVariant &value);

    DesktopAppearance m_value;
    std::optional<bool> m_portalReducedMotion;
    std::optional<bool> m_gnomeAnimations;
};

// A backend whose values are set by hand (tests, and the VELMORA_COLOR_SCHEME
// / VELMORA_REDUCE_MOTION overrides).
class FixedDesktopSettingsBackend : public DesktopSettingsBackend
{
    Q_OBJECT
public:
    explicit FixedDesktopSettingsBackend(DesktopAppearance value = {}, QObject *parent = nullptr)
        : DesktopSettingsBackend(parent), m_value(value)
    {
    }
    DesktopAppearance current() const override { return m_value; }
    void set(DesktopAppearance value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit changed();
    }

private:
    DesktopAppearance m_value;
};

class DesktopSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
public:
    explicit DesktopSettings(std::unique_ptr<DesktopSettingsBackend> backend, QObject *parent = nullptr);

    bool darkMode() const { return m_value.dark; }
    bool reduceMotion() const { return m_value.reduceMotion; }

    // The process's settings: the portal, unless VELMORA_COLOR_SCHEME
    // ("light" or "dark") or VELMORA_REDUCE_MOTION ("1" or "0") pin a value.
    static DesktopSettings &shared();

signals:
    void darkModeChanged();
    void reduceMotionChanged();

private:
    void refresh();

    std::unique_ptr<DesktopSettingsBackend> m_backend;
    DesktopAppearance m_value;
};

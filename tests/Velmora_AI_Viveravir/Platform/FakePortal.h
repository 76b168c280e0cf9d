#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

// A stand-in for the desktop portal's settings interface on the session bus.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QVariantMap values;

public slots:
    // Read() answers with the value inside one more variant, as the portal does.
    QDBusVariant Read(const QString &ns, const QString &key)
    {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(ns + QLatin1Char('/') + key))));
    }
signals:
    void SettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);
};

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The assistant the ask bars hand questions to, shared by every bar and
// kept across launches. A stored value that names no assistant reads as
// the default one.
class AskProviderSetting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the one ask-provider setting.")
    Q_PROPERTY(QString providerRaw READ providerRaw WRITE setProviderRaw NOTIFY providerRawChanged)

public:
    static constexpr const char *key = "noteAskBar.selectedProvider";

    explicit AskProviderSetting(UserDefaults &defaults, QObject *parent = nullptr);

    QString providerRaw() const;
    // An unknown value is refused and stores nothing.
    void setProviderRaw(const QString &raw);

signals:
    void providerRawChanged();

private:
    UserDefaults &m_defaults;
};

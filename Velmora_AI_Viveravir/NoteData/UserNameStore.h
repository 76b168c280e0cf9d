#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

class UserDefaults;

// The name the application calls the user by, and whether the one-time
// "What should we call you?" card has been answered or dismissed.
class UserNameStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the user-name store")
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayNameInMemory NOTIFY displayNameChanged)
    Q_PROPERTY(bool hasShownPrompt READ hasShownPrompt WRITE setHasShownPromptInMemory NOTIFY hasShownPromptChanged)
    Q_PROPERTY(QString resolvedName READ resolvedName NOTIFY displayNameChanged)

public:
    explicit UserNameStore(UserDefaults &defaults, QObject *parent = nullptr);

    QString displayName() const { return m_displayName; }
    bool hasShownPrompt() const { return m_hasShownPrompt; }
    // The trimmed display name, or "Me".
    QString resolvedName() const;

    Q_INVOKABLE void setDisplayName(const QString &name);
    Q_INVOKABLE void markPromptShown();
    Q_INVOKABLE void resetNamePrompt();

    // Assigning a field changes only the value in memory.
    void setDisplayNameInMemory(const QString &name);
    void setHasShownPromptInMemory(bool shown);

signals:
    void displayNameChanged();
    void hasShownPromptChanged();

private:
    UserDefaults &m_defaults;
    QString m_displayName;
    bool m_hasShownPrompt = false;
};

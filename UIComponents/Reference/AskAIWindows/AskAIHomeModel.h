#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "NoteData/UserNameStore.h"

// The Ask-AI home: its greeting and the chat opened over it. Every way in
// opens a typed (not quick) chat; closing or a new chat returns to the home.
class AskAIHomeModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserNameStore *userNameStore READ userNameStore WRITE setUserNameStore NOTIFY userNameStoreChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY greetingChanged)
    Q_PROPERTY(bool chatOpen READ chatOpen NOTIFY openedChatChanged)
    Q_PROPERTY(QString chatPrompt READ chatPrompt NOTIFY openedChatChanged)
public:
    using QObject::QObject;

    UserNameStore *userNameStore() const { return m_userName; }
    void setUserNameStore(UserNameStore *store);
    QString greeting() const;
    bool chatOpen() const { return m_open; }
    QString chatPrompt() const { return m_prompt; }

    // The bar's text or a recent chat's title.
    Q_INVOKABLE void openChat(const QString &prompt);
    Q_INVOKABLE void closeChat();

signals:
    void userNameStoreChanged();
    void greetingChanged();
    void openedChatChanged();

private:
    QPointer<UserNameStore> m_userName;
    QMetaObject::Connection m_nameConnection;
    QString m_prompt;
    bool m_open = false;
};

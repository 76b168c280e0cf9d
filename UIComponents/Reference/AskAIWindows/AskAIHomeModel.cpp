/*
 * Builds the home's greeting from the name store and tracks the opened chat, whose flag and prompt
 * share one change signal.
 */
#include "AskAIWindows/AskAIHomeModel.h"

#include "NoteData/UserNameStore.h"

void AskAIHomeModel::setUserNameStore(UserNameStore *store)
{
    if (store == m_userName)
        return;
    // Without this, a replaced store would go on triggering greetingChanged.
    disconnect(m_nameConnection);
    m_userName = store;
    if (store)
        m_nameConnection = connect(store, &UserNameStore::displayNameChanged, this, &AskAIHomeModel::greetingChanged);
    emit userNameStoreChanged();
    emit greetingChanged();
}

QString AskAIHomeModel::greeting() const
{
    // The QPointer turns null when the store is destroyed, so later reads fall back to "Me".
    const QString name = m_userName ? m_userName->resolvedName() : QStringLiteral("Me");
    return tr("Hi %1, ask anything").arg(name);
}

void AskAIHomeModel::openChat(const QString &prompt)
{
    if (m_open && prompt == m_prompt)
        return;
    m_open = true;
    m_prompt = prompt;
    emit openedChatChanged();
}

void AskAIHomeModel::closeChat()
{
    if (!m_open)
        return;
    m_open = false;
    m_prompt.clear();
    emit openedChatChanged();
}

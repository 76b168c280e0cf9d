#include "AskAIWindows/AskChatModel.h"

// Before the chat is shown the host's values are its start; later changes of
// them do not replace a question the user asked.
void AskChatModel::setPrompt(const QString &prompt)
{
    if (m_started || prompt == m_prompt)
        return;
    m_prompt = prompt;
    emit startChanged();
    setActive(m_activeQuick, prompt);
}

void AskChatModel::setQuickPrompt(bool quick)
{
    if (m_started || quick == m_quick)
        return;
    m_quick = quick;
    emit startChanged();
    setActive(quick, m_activePrompt);
}

void AskChatModel::setShowHistory(bool show)
{
    if (show == m_showHistory)
        return;
    m_showHistory = show;
    emit showHistoryChanged();
}

void AskChatModel::setActive(bool quick, const QString &prompt)
{
    if (quick != m_activeQuick) {
        m_activeQuick = quick;
        emit activeQuickChanged();
    }
    if (prompt != m_activePrompt) {
        m_activePrompt = prompt;
        emit activePromptChanged();
    }
}

void AskChatModel::ask(const QString &text)
{
    setActive(false, text);
}

void AskChatModel::chooseHistory(const QString &title)
{
    setShowHistory(false);
    setActive(false, title);
}

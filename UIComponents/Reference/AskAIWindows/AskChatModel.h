#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The chat's own question: it starts from the host's prompt and quick flag
// and from then on only the chat's composer and history change it.
class AskChatModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY startChanged)
    Q_PROPERTY(bool quickPrompt READ quickPrompt WRITE setQuickPrompt NOTIFY startChanged)
    Q_PROPERTY(QString activePrompt READ activePrompt NOTIFY activePromptChanged)
    Q_PROPERTY(bool activeQuick READ activeQuick NOTIFY activeQuickChanged)
    Q_PROPERTY(bool showHistory READ showHistory WRITE setShowHistory NOTIFY showHistoryChanged)
public:
    using QObject::QObject;

    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    bool quickPrompt() const { return m_quick; }
    void setQuickPrompt(bool quick);
    QString activePrompt() const { return m_activePrompt; }
    bool activeQuick() const { return m_activeQuick; }
    bool showHistory() const { return m_showHistory; }
    void setShowHistory(bool show);

    // The composer's text, as sent.
    Q_INVOKABLE void ask(const QString &text);
    // A chat picked from the history.
    Q_INVOKABLE void chooseHistory(const QString &title);

    void classBegin() override {}
    void componentComplete() override { m_started = true; }

signals:
    void startChanged();
    void activePromptChanged();
    void activeQuickChanged();
    void showHistoryChanged();

private:
    void setActive(bool quick, const QString &prompt);

    QString m_prompt;
    bool m_quick = false;
    QString m_activePrompt;
    bool m_activeQuick = false;
    bool m_showHistory = false;
    bool m_started = false;
};

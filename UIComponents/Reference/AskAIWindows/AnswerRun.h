#pragma once

#include "Foundation/DelayScheduler.h"
#include "AskAIWindows/AskChatBlocks.h"

#include <QAbstractListModel>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Plays the canned answer to one question: "Working…" for a moment, then one
// block after another with each block's pause. Its rows are the blocks shown
// so far; the newest is the "latest". A run starts once the view is shown and
// again whenever the question changes (the same question starts nothing);
// it stops when the object goes away.
class AnswerRun : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    Q_PROPERTY(int revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, TextRole, NumberRole, BlockIdRole, LatestRole };
    static constexpr std::chrono::milliseconds workingTime{900};
    static constexpr std::chrono::milliseconds settleTime{150};

    explicit AnswerRun(QObject *parent = nullptr);
    // Tests hand in their own clock.
    explicit AnswerRun(DelayScheduler &scheduler, QObject *parent = nullptr);
    ~AnswerRun() override;

    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    int revealed() const { return m_revealed; }
    bool working() const { return m_working; }
    bool running() const { return bool(m_pending); }

    // The view came on screen: play the answer to the current question.
    Q_INVOKABLE void show();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override { show(); }

signals:
    void promptChanged();
    void revealedChanged();
    void workingChanged();
    void runningChanged();

private:
    void restart();
    void setWorking(bool working);
    void setRevealed(int revealed);
    void later(std::chrono::milliseconds delay, std::function<void()> next);
    void revealNext();
    void cancelPending();

    DelayScheduler &m_scheduler;
    QString m_prompt;
    int m_revealed = 0;
    bool m_working = false;
    bool m_shown = false;
    std::unique_ptr<ScheduledCall> m_pending;
};

#pragma once

#include "Foundation/DelayScheduler.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

// Types `text` out one user-perceived character at a time (an emoji or a
// letter with its accents is one step), a fixed pause after each. It starts
// once shown and from the beginning whenever the text changes; the same text
// is never typed twice. The pace is kept by elapsed time on its clock, so a
// late timer shows every character that fell due meanwhile.
class Typewriter : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool typing READ typing NOTIFY typingChanged)
public:
    explicit Typewriter(QObject *parent = nullptr);
    using Clock = std::function<QDateTime()>;
    Typewriter(DelayScheduler &scheduler, Clock now, QObject *parent = nullptr);
    ~Typewriter() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString shown() const { return m_shown; }
    bool typing() const { return bool(m_pending); }

    Q_INVOKABLE void show();

    void classBegin() override {}
    void componentComplete() override { show(); }

signals:
    void textChanged();
    void shownChanged();
    void typingChanged();

private:
    void restart();
    void typeNext();
    void setShown(const QString &shown);
    void cancelPending();

    DelayScheduler &m_scheduler;
    Clock m_now;
    QDateTime m_startedAt;
    QString m_text;
    QString m_shown;
    // Where each character ends, in UTF-16 units.
    std::vector<qsizetype> m_ends;
    std::size_t m_next = 0;
    bool m_started = false;
    std::unique_ptr<ScheduledCall> m_pending;
};

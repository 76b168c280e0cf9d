#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the offline badge says for each of its two modes, and whether a click
// asks for a reconnect. The view binds to it and draws the capsule.
class OfflineBadgeContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY modeChanged)
    Q_PROPERTY(QString label READ label NOTIFY modeChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY modeChanged)
    Q_PROPERTY(bool clickable READ clickable NOTIFY modeChanged)

public:
    enum class Mode { offline, needsReauth };
    Q_ENUM(Mode)

    using QObject::QObject;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    static QString symbolFor(Mode mode);
    static QString labelFor(Mode mode);
    static QString tooltipFor(Mode mode);

    QString symbol() const { return symbolFor(m_mode); }
    QString label() const { return labelFor(m_mode); }
    QString tooltip() const { return tooltipFor(m_mode); }
    bool clickable() const { return m_mode == Mode::needsReauth; }

    // A click on the badge: only the reconnect badge asks for anything.
    Q_INVOKABLE void activate();

signals:
    void modeChanged();
    void reconnectRequested();

private:
    Mode m_mode = Mode::offline;
};

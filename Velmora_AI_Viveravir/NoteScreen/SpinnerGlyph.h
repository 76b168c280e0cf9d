#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The braille spinner after text still being produced: ten frames, one every
// 80 ms, standing on one frame when motion is reduced.
class SpinnerGlyph : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QString glyph READ glyph NOTIFY glyphChanged)
public:
    explicit SpinnerGlyph(QObject *parent = nullptr);

    static QString frame(qint64 index, bool reduceMotion);

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool running() const { return m_running; }
    void setRunning(bool on);
    QString glyph() const { return frame(m_index, m_reduceMotion); }
    qint64 index() const { return m_index; }
    // One frame on (the timer's step).
    void advance();

signals:
    void reduceMotionChanged();
    void runningChanged();
    void glyphChanged();

private:
    void sync();
    QTimer m_timer;
    qint64 m_index = 0;
    bool m_reduceMotion = false;
    bool m_running = true;
};

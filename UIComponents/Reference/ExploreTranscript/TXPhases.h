#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What every live element of the transcript gallery draws at a moment, as a
// function of that moment alone: t is seconds since 2001-01-01 00:00 UTC, so
// every element on screen is in step with the wall clock and with the others.
class TXPhases : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Highlight { spoken, current, upcoming };
    Q_ENUM(Highlight)

    // Seconds per step of the typed lines and of the word highlights.
    static constexpr double typingPeriod = 0.24;
    static constexpr double highlightPeriod = 0.3;
    // Finished steps at the end of every cycle.
    static constexpr int restSteps = 7;

    using QObject::QObject;

    static double secondsSinceReference(const QDateTime &when);

    // floor(t / period) modulo (wordCount + 7), never negative.
    Q_INVOKABLE static int step(double t, int wordCount, double period);
    // While typing, the first max(step, 1) words joined by single spaces;
    // empty once the line is finished (its last seven steps, or no words).
    Q_INVOKABLE static QString typedText(const QStringList &words, double t);
    Q_INVOKABLE static bool typing(int wordCount, double t) { return step(t, wordCount, typingPeriod) < wordCount; }
    // The braille glyph: one frame each 0.09 s, ten frames a turn.
    Q_INVOKABLE static QString brailleFrame(double t);
    // The current bubble's live turn: its finished bubble in the last second of every four.
    Q_INVOKABLE static bool bubbleFinished(double t);
    // The karaoke and teleprompter highlight of each word; none once finished.
    static QList<Highlight> highlights(int wordCount, double t);
    // The words as styled text in their highlight colours, every word
    // escaped; empty once finished.
    Q_INVOKABLE static QString highlightMarkup(const QStringList &words, double t, const QColor &spoken,
                                               const QColor &current, const QColor &upcoming);
    // The live line while typing: the typed words, two spaces and the
    // braille frame (smaller, at 0.8 of its colour), as escaped styled text.
    Q_INVOKABLE static QString liveLineMarkup(const QStringList &words, double t, const QColor &base,
                                              const QColor &braille);
    // The avatar timeline's pulse ring: wide and faint for half a second,
    // then small and bright.
    Q_INVOKABLE static bool pulseWide(double t);
    Q_INVOKABLE static double pulseScale(double t) { return pulseWide(t) ? 1.0 : 0.7; }
    Q_INVOKABLE static double pulseOpacity(double t) { return pulseWide(t) ? 0.2 : 0.8; }
    // The script's caret, on for half a second and off for the next.
    Q_INVOKABLE static bool caretOn(double t);
    // The script's live line while typing: prefix, typed words and a space
    // in `typedColor`, then the caret (or a space) in the speaker's colour.
    Q_INVOKABLE static QString scriptTypingMarkup(bool isMe, const QStringList &words, double t, const QColor &typedColor);
    // The live card's gradient start angle: 90 degrees a second.
    Q_INVOKABLE static double glowAngle(double t);
    // The same moment as milliseconds since 1970, for views on that clock.
    Q_INVOKABLE static double epochMilliseconds(double t);
};

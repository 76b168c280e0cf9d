#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The turn model the alternative transcript layouts draw, and the choices
// they share: which layout a "dev.transcriptStyle" number draws, a turn's
// speaker name and colour, the avatar's letter, and what each layout decides
// per row (the rail's dividers, the teleprompter's earlier lines, the
// timeline's connectors, the script's numbers, the live border's angle).
class TranscriptTurns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Layout { threaded, karaoke, timestampRail, speakerPill, teleprompter, avatarTimeline, captionHUD,
                        script, ledger, segmentedCards };
    Q_ENUM(Layout)

    struct Turn
    {
        int id = 0;
        bool isMe = false;
        QString name;
        QString time;
        QString text;
        friend bool operator==(const Turn &, const Turn &) = default;
    };

    using QObject::QObject;

    // 2 to 11 name their layouts; every other number (1 included) draws the threaded document.
    Q_INVOKABLE static Layout layoutFor(int style);
    Q_INVOKABLE static QString turnName(bool isMe);
    static QList<Turn> turns(const QList<TranscriptPanel::Entry> &entries);
    // The first character of the name, upper-cased; nothing for an empty name.
    Q_INVOKABLE static QString avatarLetter(const QString &name);
    // After the turn at `index` of `count`: between turns, and before a live row.
    Q_INVOKABLE static bool railDividerAfter(int index, int count, bool hasLive);

    // "5B7CFA" for the user's side, "1FA98A" for everyone else.
    Q_INVOKABLE static QColor speakerColor(bool isMe);
    // The resting height of a bouncing bar: 7, 13, 6, 11, 9, repeating.
    Q_INVOKABLE static double bouncingBarHeight(int index);
    // The teleprompter's faint lines: the last two turns before the focus,
    // which is the live speaker when there is one and the last turn otherwise.
    Q_INVOKABLE static bool teleprompterEarlierLine(int index, int count, bool hasLive);
    // Every timeline node but the last has a connector down to the next.
    Q_INVOKABLE static bool timelineConnector(int index, int nodeCount);
    // The script's line number for the row at `index`: "01" ... "99", "100".
    Q_INVOKABLE static QString scriptNumber(int index);
    // The script's speaker label: the name in capitals, a colon and two spaces.
    Q_INVOKABLE static QString scriptLabel(const QString &name);
    // One script line as styled text: the label in bold in its colour, then
    // the words in theirs; both escaped, so the words never act as markup.
    Q_INVOKABLE static QString scriptLineMarkup(const QString &name, const QString &text, const QColor &labelColor,
                                                const QColor &textColor);
    // The live card's gradient angle in degrees at a time (ms since the
    // epoch): a quarter turn a second, counted from 2001-01-01 UTC.
    Q_INVOKABLE static double glowAngle(double msSinceEpoch);

    struct Speaker
    {
        bool isMe = false;
        QString name;
        friend bool operator==(const Speaker &, const Speaker &) = default;
    };
    // Who the caption bar names: the live speaker, else the last turn's, else
    // nobody (an empty name on the other side's colour).
    static Speaker captionSpeaker(const std::optional<Speaker> &live, const std::optional<Turn> &last);
};

#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The turn model the alternative transcript layouts draw, and the choices
// they share: which layout a "dev.transcriptStyle" number draws, a turn's
// speaker name, the avatar's letter and the timestamp rail's dividers.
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
};

/*
 * Supplies the canned conversation and the speaker details drawn with it. The finished turns and
 * the live turn are separate statics, and turn joins them into one index range for QML. Names are
 * chosen from the isMe flag here, while speaker colours, the avatar letter and the script markup
 * are delegated to TranscriptTurns.
 */
#include "ExploreTranscript/TXSample.h"

#include "NotePage/TranscriptTurns.h"

QString TXSample::userFullName() { return QStringLiteral("J. Talia Brennan"); }

QString TXSample::userFirstName() { return QStringLiteral("Talia"); }

const QList<TXTurn> &TXSample::sampleTurns()
{
    // Built once, under the static's own guard.
    static const QList<TXTurn> turns{
        {QUuid::createUuid(), TXSpeaker::Value::me, QStringLiteral("Let's kick off the Q3 planning review."), QStringLiteral("00:00")},
        {QUuid::createUuid(), TXSpeaker::Value::guest,
         QStringLiteral("Customer feedback shows three clear wins for the invoicing flow."), QStringLiteral("00:08")},
    };
    return turns;
}

const TXTurn &TXSample::liveTurn()
{
    static const TXTurn live{QUuid::createUuid(), TXSpeaker::Value::me,
                             QStringLiteral("Action item \u2014 align the design tokens with the Electron port."),
                             QStringLiteral("00:17")};
    return live;
}

TXTurn TXSample::turn(int index)
{
    const QList<TXTurn> &finished = sampleTurns();
    // Indexes 0 and 1 give the finished turns and 2 gives the live one. Any other index, such as
    // -1 or 9, also falls through to the live turn, so a stale row cannot read out of bounds.
    if (index >= 0 && index < finished.size())
        return finished.at(index);
    return liveTurn();
}

// A dash between spaces counts as a word, so the live turn has 11 words and, with the seven rest
// steps of TXPhases, an 18-step cycle.
QStringList TXSample::words(const QString &text) { return text.split(u' ', Qt::SkipEmptyParts); }

QString TXSample::displayName(bool isMe) { return isMe ? userFullName() : QStringLiteral("Guest audio"); }

QString TXSample::shortName(bool isMe) { return isMe ? userFirstName() : QStringLiteral("Guest"); }

QColor TXSample::accentColor(bool isMe) { return TranscriptTurns::speakerColor(isMe); }

// Uses the first name because the full name starts with a different initial.
QString TXSample::monogram() { return TranscriptTurns::avatarLetter(userFirstName()); }

TXScriptLabel TXSample::scriptLabel(const TXTurn &turn)
{
    // Takes the same name and colour sources as scriptLineMarkup, so the label matches the prefix
    // of a full line.
    return {TranscriptTurns::scriptLabel(displayName(turn.isMe())), accentColor(turn.isMe())};
}

QString TXSample::scriptLineMarkup(bool isMe, const QString &text, const QColor &textColor)
{
    return TranscriptTurns::scriptLineMarkup(displayName(isMe), text, accentColor(isMe), textColor);
}

// A QColor made from an RGB number ignores the alpha byte, so these six-digit values come out
// opaque.
QColor TXSample::panelBackground(bool dark) { return QColor(dark ? 0x1C1C1E : 0xFFFFFF); }

QColor TXSample::previewBackground(bool dark) { return QColor(dark ? 0x161618 : 0xF4F6FA); }

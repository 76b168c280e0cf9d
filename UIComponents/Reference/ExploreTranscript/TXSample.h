#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// Who is talking in the transcript gallery's canned conversation.
namespace TXSpeaker {
Q_NAMESPACE
QML_ELEMENT
enum class Value { me, guest };
Q_ENUM_NS(Value)
} // namespace TXSpeaker

// One utterance of the canned conversation; `time` is "mm:ss" from the
// meeting's start.
struct TXTurn
{
    Q_GADGET
    QML_VALUE_TYPE(txTurn)
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(TXSpeaker::Value speaker MEMBER speaker)
    Q_PROPERTY(bool isMe READ isMe)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString time MEMBER time)
public:
    QUuid id;
    TXSpeaker::Value speaker = TXSpeaker::Value::me;
    QString text;
    QString time;

    bool isMe() const { return speaker == TXSpeaker::Value::me; }
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    friend bool operator==(const TXTurn &, const TXTurn &) = default;
};

// The script layout's speaker prefix: the text and its colour.
struct TXScriptLabel
{
    QString text;
    QColor color;
    friend bool operator==(const TXScriptLabel &, const TXScriptLabel &) = default;
};

// The conversation every transcript layout of the gallery draws (two
// finished turns, then the turn being spoken now), each speaker's name,
// colour and monogram, the panels' surface colours, and the word split that
// the word-by-word layouts share. The turns are built once per process, so
// their ids hold for its life.
class TXSample : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The finished turns and then the live one: the rows of every layout.
    Q_PROPERTY(int turnCount READ turnCount CONSTANT)
    Q_PROPERTY(TXTurn liveTurn READ liveTurn CONSTANT)
    Q_PROPERTY(QStringList liveWords READ liveWords CONSTANT)
public:
    using QObject::QObject;

    // The made-up sample user: an initial, a first name and a surname.
    static QString userFullName();
    static QString userFirstName();

    static const QList<TXTurn> &sampleTurns();
    static const TXTurn &liveTurn();
    static int turnCount() { return int(sampleTurns().size()) + 1; }
    // Turns in conversation order; the last index is the live turn.
    Q_INVOKABLE static TXTurn turn(int index);
    Q_INVOKABLE static bool isLive(int index) { return index == turnCount() - 1; }
    static QStringList liveWords() { return words(liveTurn().text); }

    // The text cut at every space (U+0020) with no empty pieces; other
    // blanks do not cut.
    Q_INVOKABLE static QStringList words(const QString &text);

    Q_INVOKABLE static QString displayName(bool isMe);
    // The ledger's and the speaking placeholder's short names.
    Q_INVOKABLE static QString shortName(bool isMe);
    Q_INVOKABLE static QColor accentColor(bool isMe);
    // The me avatar's letter: the first letter of the first name.
    Q_INVOKABLE static QString monogram();
    static TXScriptLabel scriptLabel(const TXTurn &turn);
    // The script line as styled text: the prefix bold in its colour, then
    // the words in theirs; every part escaped.
    Q_INVOKABLE static QString scriptLineMarkup(bool isMe, const QString &text, const QColor &textColor);

    // The transcript panels' surface and the preview stage behind them.
    Q_INVOKABLE static QColor panelBackground(bool dark);
    Q_INVOKABLE static QColor previewBackground(bool dark);
};

#pragma once

#include "NoteScreen/TranscriptRowsModel.h"
#include "NotePage/TranscriptTurns.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The last turn of a list of transcript rows, followed as the rows change,
// and the speaker the caption bar names with the live speaker beside it.
// The layouts that show one turn on its own (the teleprompter's focus, the
// caption HUD) read it.
class TranscriptLatestTurn : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TranscriptRowsModel *rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(bool hasLive READ hasLive WRITE setHasLive NOTIFY changed)
    Q_PROPERTY(bool liveIsMe READ liveIsMe WRITE setLiveIsMe NOTIFY changed)
    Q_PROPERTY(QString liveName READ liveName WRITE setLiveName NOTIFY changed)
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(bool isMe READ isMe NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool speakerIsMe READ speakerIsMe NOTIFY changed)
    Q_PROPERTY(QString speakerName READ speakerName NOTIFY changed)
public:
    using QObject::QObject;

    TranscriptRowsModel *rows() const { return m_rows; }
    void setRows(TranscriptRowsModel *rows);
    bool hasLive() const { return m_hasLive; }
    void setHasLive(bool on);
    bool liveIsMe() const { return m_liveIsMe; }
    void setLiveIsMe(bool isMe);
    QString liveName() const { return m_liveName; }
    void setLiveName(const QString &name);

    bool present() const;
    bool isMe() const;
    QString name() const;
    QString text() const;
    bool speakerIsMe() const;
    QString speakerName() const;

signals:
    void rowsChanged();
    void changed();

private:
    const TranscriptPanel::Entry *last() const;
    TranscriptTurns::Speaker speaker() const;

    QPointer<TranscriptRowsModel> m_rows;
    QMetaObject::Connection m_rowsConnection;
    bool m_hasLive = false;
    bool m_liveIsMe = false;
    QString m_liveName;
};

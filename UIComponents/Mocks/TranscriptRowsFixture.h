#pragma once

#include "NoteScreen/TranscriptRowsModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Transcript rows a view test sets directly, as { time, text, isMe } maps,
// for the views that draw a note page's rows without a note page.
class TranscriptRowsFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TranscriptRowsModel *rows READ rows CONSTANT)
public:
    using QObject::QObject;

    TranscriptRowsModel *rows() { return &m_rows; }
    // Replaces the rows; each gets the next id.
    Q_INVOKABLE void setRows(const QVariantList &rows);

private:
    TranscriptRowsModel m_rows;
    int m_nextId = 1;
};

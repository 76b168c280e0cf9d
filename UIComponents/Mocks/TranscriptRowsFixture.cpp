/*
 * Turns maps from QML into transcript entries and hands them to the rows model as one list.
 */
#include "Mocks/TranscriptRowsFixture.h"

#include <QVariantMap>

void TranscriptRowsFixture::setRows(const QVariantList &rows)
{
    QList<TranscriptPanel::Entry> entries;
    for (const QVariant &v : rows) {
        const QVariantMap m = v.toMap();
        // Identifiers run on across calls: after two rows, the next call starts at 3. A missing
        // key reads as empty text or false.
        entries.append({m_nextId++, m.value(QStringLiteral("time")).toString(), m.value(QStringLiteral("text")).toString(),
                        m.value(QStringLiteral("isMe")).toBool()});
    }
    m_rows.setRows(entries);
}

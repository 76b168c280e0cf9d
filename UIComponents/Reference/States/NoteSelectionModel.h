#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The notes picked for a bulk action, by identifier; order carries no
// meaning. Each toggle or clear is one change. Ids of notes that have gone
// stay until toggled off or cleared: whoever acts on them skips those.
class NoteSelectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    // Lower-case hyphenated ids, sorted, so QML can ask with indexOf.
    Q_PROPERTY(QStringList selected READ selectedIds NOTIFY selectedChanged)
    Q_PROPERTY(int count READ count NOTIFY selectedChanged)
public:
    using QObject::QObject;

    const QSet<QUuid> &selected() const { return m_selected; }
    void setSelected(const QSet<QUuid> &ids);
    QStringList selectedIds() const;
    int count() const { return int(m_selected.size()); }
    // Any case, with or without braces; text that is no id changes nothing.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE bool contains(const QString &id) const { return m_selected.contains(QUuid::fromString(id)); }
    Q_INVOKABLE void clear() { setSelected({}); }

signals:
    void selectedChanged();

private:
    QSet<QUuid> m_selected;
};

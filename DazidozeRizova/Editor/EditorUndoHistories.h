#pragma once

#include "EditorUndoManager.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace DazidozeRizova {

// The undo histories of documents by identifier, with the text each had
// when it was last left. An editor keeps its own; a host that opens notes in
// editors made and dropped as the user moves between them gives them one
// store, so that a note's history outlives the editor that showed it.
class EditorUndoHistories : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EditorUndoHistories(QObject *parent = nullptr) : QObject(parent) {}

    EditorUndoManager &manager(const QString &id)
    {
        auto &m = managers[id];
        if (!m)
            m = std::make_shared<EditorUndoManager>();
        return *m;
    }
    EditorUndoManager *find(const QString &id) const
    {
        const auto it = managers.constFind(id);
        return it == managers.cend() ? nullptr : it->get();
    }
    // Forgets a document: its history and its snapshot.
    void discard(const QString &id)
    {
        if (auto *m = find(id))
            m->removeAllActions();
        managers.remove(id);
        snapshots.remove(id);
    }
    QStringList ids() const
    {
        QStringList out = managers.keys() + snapshots.keys();
        out.removeDuplicates();
        return out;
    }

    // The text a document had when it was last switched away from.
    QHash<QString, QString> snapshots;

private:
    QHash<QString, std::shared_ptr<EditorUndoManager>> managers;
};

} // namespace DazidozeRizova

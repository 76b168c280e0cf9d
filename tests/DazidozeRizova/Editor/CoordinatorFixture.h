/*
 * Joins a view and a coordinator and loads a text, so a test can type, then read back the text,
 * its formats and the recorded writes. Edits reach the host only once the event loop runs, so a
 * test calls turn() before it looks at writes.
 */
#pragma once

// A coordinator over a real text document and a windowless view, with the
// host's writes recorded.

#include "Editor/DocumentTextView.h"
#include "Editor/NativeTextViewCoordinator.h"
#include "Editor/TextFormats.h"
#include "Styling/TextGeometry.h"

#include <QCoreApplication>
#include <QTextBlock>

namespace CoordinatorFixture {

using namespace DazidozeRizova;

inline const ProportionalTextMeasurer measurer;

struct Editor {
    DocumentTextView view;
    NativeTextViewCoordinator coordinator;
    QList<std::pair<QString, QString>> writes; // (document, text)

    explicit Editor(const QString &storage, const QString &documentId = QStringLiteral("A"))
    {
        coordinator.measurer = &measurer;
        coordinator.fontName = QStringLiteral("Body");
        coordinator.fontSize = 15;
        coordinator.documentId = documentId;
        // Captures this, and the view and coordinator hold each other's addresses, so an Editor
        // must stay where it was built.
        coordinator.writeText = [this](const QString &doc, const QString &text) { writes.append({doc, text}); };
        view.coordinator = &coordinator;
        coordinator.attach(&view);
        coordinator.restyleDocument(storage, false);
        // Starts as if the host already held this text.
        coordinator.lastSyncedText = storage;
    }
    QString text() const { return TextFormats::plainText(view.doc); }
    // Fragment positions count from the document's start. A block's separator lies in no fragment
    // and gives an empty format.
    QTextCharFormat formatAt(qint64 at) const
    {
        const QTextBlock block = view.doc.findBlock(int(at));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().position() <= at && at < it.fragment().position() + it.fragment().length())
                return it.fragment().charFormat();
        return {};
    }
    // Sets the caret without telling the coordinator, unlike view.click().
    void put(qint64 caret) { view.selection = {caret, 0}; }
};

inline void turn()
{
    QCoreApplication::processEvents();
}

} // namespace CoordinatorFixture

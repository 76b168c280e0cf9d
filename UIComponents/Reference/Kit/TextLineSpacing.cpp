/*
 * Keeps a chosen distance between the lines of an editor's document. Setting the document or the
 * spacing formats the whole text at once; from then on each change to the text queues a pass over
 * the changed range. A pass first collects the blocks whose format differs and returns without
 * touching the document when there are none.
 */
#include "Kit/TextLineSpacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

void TextLineSpacing::setDocument(QQuickTextDocument *document)
{
    if (document == m_quickDocument)
        return;
    m_quickDocument = document;
    attach();
    emit documentChanged();
}

void TextLineSpacing::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    if (m_document)
        apply(*m_document, m_spacing);
    emit spacingChanged();
}

void TextLineSpacing::attach()
{
    // The old document's signal goes before the pointer moves on; on the first call the connection
    // is empty and this does nothing.
    disconnect(m_change);
    m_document = m_quickDocument ? m_quickDocument->textDocument() : nullptr;
    if (!m_document)
        return;
    apply(*m_document, m_spacing);
    // A format change signals here too; blocks that already have the spacing end it.
    // After the edit that signalled, never inside it.
    m_change = connect(
        m_document, &QTextDocument::contentsChange, this,
        [this](int position, int, int added) {
            // The call arrives later, so the document may be gone by then and the guarded pointer
            // null.
            if (m_document)
                apply(*m_document, m_spacing, position, position + added);
        },
        Qt::QueuedConnection);
}

int TextLineSpacing::apply(QTextDocument &document, qreal spacing, int from, int to)
{
    const QTextBlock first = document.findBlock(std::max(0, from));
    // A `to` beyond the text finds no block, and the walk then runs to the end.
    const QTextBlock last = to < 0 ? document.lastBlock() : document.findBlock(to);
    QList<QTextBlock> wrong;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (f.lineHeightType() != QTextBlockFormat::LineDistanceHeight || !qFuzzyCompare(f.lineHeight(), spacing))
            wrong.append(b);
        if (last.isValid() && b == last)
            break;
    }
    if (wrong.isEmpty())
        return 0;
    QTextBlockFormat format;
    format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    // A freshly loaded text has nothing to undo: keep it that way, so the
    // first undo takes back what the user did.
    const bool fresh = document.isUndoRedoEnabled() && document.availableUndoSteps() == 0;
    if (fresh)
        document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // Joined to the edit before it, the spacing goes back in the same undo step as that edit.
    if (!fresh)
        cursor.joinPreviousEditBlock();
    for (const QTextBlock &b : wrong) {
        cursor.setPosition(b.position());
        cursor.mergeBlockFormat(format);
    }
    if (!fresh)
        cursor.endEditBlock();
    if (fresh)
        document.setUndoRedoEnabled(true);
    return int(wrong.size());
}

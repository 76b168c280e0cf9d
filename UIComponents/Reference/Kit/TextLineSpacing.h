#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

// Puts `spacing` pixels between the lines of a text editor's document, which
// Qt Quick's TextEdit cannot do itself. A document loaded anew gets it with
// no undo step; lines typed or pasted later inherit it from their block, and
// any that do not get it just after the edit that made them.
class TextLineSpacing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    using QObject::QObject;

    QQuickTextDocument *document() const { return m_quickDocument; }
    void setDocument(QQuickTextDocument *document);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    // Gives the blocks that meet [from, to] the spacing; returns how many changed.
    static int apply(QTextDocument &document, qreal spacing, int from = 0, int to = -1);

signals:
    void documentChanged();
    void spacingChanged();

private:
    void attach();

    QPointer<QQuickTextDocument> m_quickDocument;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_change;
    qreal m_spacing = 0;
};

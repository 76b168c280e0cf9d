#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The decisions of the note card, the tag chip and the first-run page's
// picture, for QML.
class NoteCardStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // "2:30 PM · 47 min", or the time alone when the note has no duration
    // (an empty one counts as none).
    Q_INVOKABLE static QString metaText(const QString &time, const QString &duration);
    // An empty summary shows no line, as no summary does.
    Q_INVOKABLE static bool showsSummary(const QString &summary) { return !summary.isEmpty(); }
    // The colour token of a tag's dot: the five known tags by their exact
    // names, any other name the placeholder colour.
    Q_INVOKABLE static QString tagToken(const QString &label);
    // The first-run page's backdrop, read once; empty when the build has none.
    Q_INVOKABLE static QUrl emptyStateBackdrop();
};

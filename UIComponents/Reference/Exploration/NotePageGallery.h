#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The few rules of the recording-widget and note-page galleries' drawings.
class NotePageGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;


    // A control's corner radius: the stop symbol, and only it, sits on a
    // rounded square; every other symbol on a circle.
    Q_INVOKABLE static qreal controlRadius(const QString &symbol, qreal size);

    // The card title and "  @Today" as one styled text, so that eliding at
    // its end takes the suffix before any of the title. The title is escaped:
    // markup in it shows as typed.
    Q_INVOKABLE static QString titleMarkup(const QString &title, const QColor &titleColor, const QColor &suffixColor);

    // A finished and a not-yet-final part of a live line as one styled text
    // in two colours, both escaped.
    Q_INVOKABLE static QString twoToneMarkup(const QString &finished, const QString &pending, const QColor &finishedColor,
                                             const QColor &pendingColor);
};

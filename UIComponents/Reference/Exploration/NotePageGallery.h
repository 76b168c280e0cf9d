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
    // The galleries' fixed red ("E5484D"), the dark widgets' fill (#1C1C1E)
    // and the record orb's second colour ("A78BFA").
    Q_PROPERTY(QColor recordRed READ recordRed CONSTANT)
    Q_PROPERTY(QColor darkSurface READ darkSurface CONSTANT)
    Q_PROPERTY(QColor orbViolet READ orbViolet CONSTANT)
public:
    using QObject::QObject;

    static QColor recordRed();
    static QColor darkSurface();
    static QColor orbViolet();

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

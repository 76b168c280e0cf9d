#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The few rules of the recording-widget and note-page galleries' drawings.
class NotePageGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The galleries' sample people, ours and the same on every page: the
    // speaker's full name and the two participants' first names.
    Q_PROPERTY(QString sampleSpeaker READ sampleSpeaker CONSTANT)
    Q_PROPERTY(QStringList sampleFirstNames READ sampleFirstNames CONSTANT)
    // Their capital initials, and the names as one line ("Maren, Tomas").
    Q_PROPERTY(QStringList sampleInitials READ sampleInitials CONSTANT)
    Q_PROPERTY(QString sampleNamesLine READ sampleNamesLine CONSTANT)
public:
    using QObject::QObject;

    static QString sampleSpeaker();
    static QStringList sampleFirstNames();
    static QStringList sampleInitials();
    static QString sampleNamesLine();
    // The ready note's two summary sections, each {title, bullets}; a bullet
    // is [text, citation], citation 0 for none.
    Q_INVOKABLE static QVariantList sampleSummary();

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

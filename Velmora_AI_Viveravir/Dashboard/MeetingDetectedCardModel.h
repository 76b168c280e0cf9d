#pragma once

#include "MeetingDetection/MeetingDetections.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The dashboard's offer to take a note of a detected meeting: what the card
// says, "Take note" (records, watching the detected application for the
// meeting's end) and the close button (snoozes that application). Both
// withdraw the offer.
class MeetingDetectedCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    // Changes with every new detection, so the card can animate a replacement.
    Q_PROPERTY(QString detectionKey READ detectionKey NOTIFY detectionKeyChanged)

public:
    // What the card does to the recording.
    struct Recording
    {
        std::function<bool()> isIdle;
        std::function<void()> start;
        std::function<void(const QString &bundleID, const QString &appName)> setAutoStopOrigin;
    };

    // No detection state: the card never shows.
    MeetingDetectedCardModel(MeetingDetections *detection, Recording recording, QObject *parent = nullptr);

    bool shown() const;
    QString subtitle() const;
    QString detectionKey() const;

    Q_INVOKABLE void takeNote();
    Q_INVOKABLE void dismiss();

signals:
    void shownChanged();
    void subtitleChanged();
    void detectionKeyChanged();

private:
    void detectionChanged();

    QPointer<MeetingDetections> m_detection;
    Recording m_recording;
    bool m_shown = false;
    QString m_subtitle;
    QString m_key;
};

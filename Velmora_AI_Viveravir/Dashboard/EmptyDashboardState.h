#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the empty dashboard's "New note" button may do: it stays disabled
// until the transcription model is on disk and recording is permitted, says
// in its tooltip which is missing, and turns the full form's heading into an
// orientation text while the model still downloads in the background.
class EmptyDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")
    Q_PROPERTY(bool waitingForModel READ waitingForModel NOTIFY waitingForModelChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY tooltipChanged)
    Q_PROPERTY(QString fullTitle READ fullTitle NOTIFY waitingForModelChanged)
    Q_PROPERTY(QString fullSubtitle READ fullSubtitle NOTIFY waitingForModelChanged)

public:
    enum class Status { idle, scheduled, preparing, recording, paused, summarizing };

    struct Inputs
    {
        std::function<bool()> transcriptionReady;
        std::function<bool()> canRecord;
        std::function<bool()> backgroundDownloadMode;
        std::function<Status()> status;
        std::function<void()> startRecording;
        std::function<void()> stopRecording;
    };

    explicit EmptyDashboardState(Inputs inputs, QObject *parent = nullptr);

    bool waitingForModel() const;
    bool buttonEnabled() const;
    bool starting() const;
    QString tooltip() const;
    QString fullTitle() const;
    QString fullSubtitle() const;

    // The button's click.
    Q_INVOKABLE void newNote();

public slots:
    // One of the inputs may have changed.
    void inputsChanged();

signals:
    void waitingForModelChanged();
    void buttonEnabledChanged();
    void startingChanged();
    void tooltipChanged();

private:
    bool ready() const;
    Status status() const;

    Inputs m_in;
    bool m_waiting = false;
    bool m_enabled = false;
    bool m_starting = false;
    QString m_tooltip;
};

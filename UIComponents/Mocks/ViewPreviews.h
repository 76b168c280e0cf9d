/*
 * Declares QML elements that share one life cycle. The engine assigns the mock surfaces, then
 * calls componentComplete(), which creates the models and emits modelChanged() so bindings read
 * them again. Until then the model getters return null. Each host owns its models but holds the
 * surfaces weakly, and keeps what the models report in properties a test can read.
 */
#pragma once

#include "Dashboard/MeetingDetectedCardModel.h"
#include "MeetingDetection/MeetingDetectedBannerController.h"
#include "Overlay/OverlayWindowController.h"
#include "QuickAccess/QuickAccessViewModel.h"

#include "Mocks/MockDownloadProgress.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockRecordingSurface.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Hosts that make a shared view's model over mock surfaces, as the
// application's controllers make it over the real ones. Each builds its
// model once its properties are set.

// The quick-access card's model; the host keeps what the card saves.
class QuickAccessPreview : public QObject, public QQmlParserStatus, public QuickNoteSink
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MockRecordingSurface *recording MEMBER m_recording NOTIFY modelChanged)
    Q_PROPERTY(DownloadProgress *downloads MEMBER m_downloads NOTIFY modelChanged)
    Q_PROPERTY(bool canRecord READ canRecord WRITE setCanRecord NOTIFY canRecordChanged)
    // The clock the elapsed time is read at; invalid: the system's.
    Q_PROPERTY(QDateTime now MEMBER m_now NOTIFY nowChanged)
    Q_PROPERTY(QuickAccessViewModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(QStringList savedNotes READ savedNotes NOTIFY notesChanged)
    Q_PROPERTY(QString liveNotes READ liveNotes NOTIFY notesChanged)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit QuickAccessPreview(QObject *parent = nullptr);
    ~QuickAccessPreview() override;
    // Nothing to prepare before the properties are set, but the interface requires the override.
    void classBegin() override {}
    // The only place the model is created. An object made in C++ instead of QML needs this called
    // by hand, after its properties are set.
    void componentComplete() override;

    bool canRecord() const { return m_canRecord; }
    void setCanRecord(bool canRecord);
    // Owned by the host; callers must not delete it.
    QuickAccessViewModel *model() const { return m_model.get(); }
    QStringList savedNotes() const { return m_saved; }
    QString liveNotes() const { return m_live; }
    QStringList calls() const { return m_calls; }
    // The host passes itself to the model as its note sink, so this and saveQuickNote() are the
    // receiving end of what the card writes.
    void setLiveNotes(const QString &text) override;
    void saveQuickNote(const QString &text) override;
    // Moves the model's elapsed time to the host's clock at once.
    Q_INVOKABLE void tick();

signals:
    // Also the change signal of recording and downloads. Assigning those after completion emits
    // it, but the existing model keeps the surfaces it was built with.
    void modelChanged();
    void canRecordChanged();
    void nowChanged();
    // Shared by savedNotes and liveNotes, so a change in one makes bindings read both again.
    void notesChanged();
    void callsChanged();

private:
    // Appends the name of a callback the model invoked; repeats are kept, in order.
    void note(const QString &call);

    // Weak pointers, because the surfaces belong to whoever created them; they turn null if a
    // surface is destroyed first.
    QPointer<MockRecordingSurface> m_recording;
    QPointer<DownloadProgress> m_downloads;
    bool m_canRecord = true;
    // Default-constructed, hence invalid, until a test sets it.
    QDateTime m_now;
    std::unique_ptr<QuickAccessViewModel> m_model;
    // One element per save, oldest first, while the live text below holds a single current value.
    QStringList m_saved;
    QString m_live;
    QStringList m_calls;
};

// The floating recording pill's model.
class RecordingOverlayPreview : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MockRecordingSurface *recording MEMBER m_recording NOTIFY modelChanged)
    Q_PROPERTY(RecordingOverlayModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(int mainWindowRequests READ mainWindowRequests NOTIFY mainWindowRequestsChanged)

public:
    explicit RecordingOverlayPreview(QObject *parent = nullptr);
    ~RecordingOverlayPreview() override;
    void classBegin() override {}
    // Reads the recording property once, so set it before completion.
    void componentComplete() override;
    RecordingOverlayModel *model() const { return m_model.get(); }
    int mainWindowRequests() const { return m_mainWindowRequests; }

signals:
    void modelChanged();
    void mainWindowRequestsChanged();

private:
    QPointer<MockRecordingSurface> m_recording;
    std::unique_ptr<RecordingOverlayModel> m_model;
    // Raised each time the model asks for the main window; it is not reset.
    int m_mainWindowRequests = 0;
};

// The dashboard's meeting card and the detected banner's controller over one
// detection and one recording.
class MeetingOfferPreview : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MockMeetingDetections *detections MEMBER m_detections NOTIFY modelChanged)
    Q_PROPERTY(MockRecordingSurface *recording MEMBER m_recording NOTIFY modelChanged)
    Q_PROPERTY(MeetingDetectedCardModel *card READ card NOTIFY modelChanged)
    Q_PROPERTY(MeetingDetectedBannerViewState *banner READ banner NOTIFY modelChanged)
    // The application each recording was started for, "bundle|name".
    Q_PROPERTY(QStringList autoStopOrigins READ autoStopOrigins NOTIFY autoStopOriginsChanged)

public:
    explicit MeetingOfferPreview(QObject *parent = nullptr);
    ~MeetingOfferPreview() override;
    void classBegin() override {}
    void componentComplete() override;
    MeetingDetectedCardModel *card() const { return m_card.get(); }
    // Defined in the source file and, like card(), null until completion.
    MeetingDetectedBannerViewState *banner() const;
    QStringList autoStopOrigins() const { return m_origins; }
    // Not a property, so only C++ callers can reach the controller itself.
    MeetingDetectedBannerController *controller() const { return m_controller.get(); }

signals:
    void modelChanged();
    void autoStopOriginsChanged();

private:
    // Completed in the source file, which is why the destructor must be defined there too:
    // unique_ptr cannot delete an incomplete type.
    class Recording;

    QPointer<MockMeetingDetections> m_detections;
    QPointer<MockRecordingSurface> m_recording;
    // Declared before the card and the controller so that it is destroyed after them; both work
    // through a raw pointer to it. Keep this order.
    std::unique_ptr<Recording> m_meetingRecording;
    std::unique_ptr<MeetingDetectedCardModel> m_card;
    std::unique_ptr<MeetingDetectedBannerController> m_controller;
    // Filled by the recording adapter through a reference, not by this class's own methods.
    QStringList m_origins;
};

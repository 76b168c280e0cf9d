#pragma once

#include "Dashboard/MeetingDetectedCardModel.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"
#include "Mocks/MockMeetingDetections.h"
#include "Recording/RecordingState.h"
#include "States/AppUpdateState.h"
#include "States/NoteSelectionModel.h"
#include "Mocks/MockDownloadProgress.h"

#include <QObject>
#include <QStringList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sample objects of the design-system page's specimens that the
// reference environment has no instance of: none of them saves anything.
// Made once with the environment, so leaving and reopening the page shows
// them as they were left. The folders, people, name, detection switches
// and recording are the environment's own stores, so what a specimen does
// to them the main window shows at once.
class DesignSystemSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    // The notice card's detection: Zoom, in a "Google Meet" tab.
    Q_PROPERTY(MeetingDetectedCardModel *noticeCard READ noticeCard CONSTANT)
    Q_PROPERTY(MeetingDetectedBannerViewState *banner READ banner CONSTANT)
    // The note both note cards show.
    Q_PROPERTY(QString noteTitle READ noteTitle CONSTANT)
    Q_PROPERTY(QString noteTime READ noteTime CONSTANT)
    Q_PROPERTY(QString noteDuration READ noteDuration CONSTANT)
    Q_PROPERTY(QString noteSummary READ noteSummary CONSTANT)
    Q_PROPERTY(bool noteStarred READ noteStarred CONSTANT)
    // The labels of the tag chip row.
    Q_PROPERTY(QStringList tagLabels READ tagLabels CONSTANT)
    // Three ids of no note.
    Q_PROPERTY(NoteSelectionModel *selection READ selection CONSTANT)
    // A fresh download: both engines complete.
    Q_PROPERTY(MockDownloadProgress *modelDownload READ modelDownload CONSTANT)
    Q_PROPERTY(AppUpdateState *appUpdate READ appUpdate CONSTANT)
    // The recording statuses the dock and panel specimens show.
    Q_PROPERTY(int recordingStatus READ recordingStatus CONSTANT)
    Q_PROPERTY(int summarizingStatus READ summarizingStatus CONSTANT)

public:
    explicit DesignSystemSamples(QObject *parent = nullptr);

    MeetingDetectedCardModel *noticeCard() { return &m_noticeCard; }
    MeetingDetectedBannerViewState *banner() { return &m_banner; }
    static QString noteTitle();
    static QString noteTime();
    static QString noteDuration();
    static QString noteSummary();
    static bool noteStarred() { return true; }
    static QStringList tagLabels();
    NoteSelectionModel *selection() { return &m_selection; }
    MockDownloadProgress *modelDownload() { return &m_download; }
    AppUpdateState *appUpdate() { return &m_update; }
    static int recordingStatus() { return int(RecordingState::Status::recording); }
    static int summarizingStatus() { return int(RecordingState::Status::summarizing); }
    const MockMeetingDetections &noticeDetection() const { return m_noticeDetection; }

    // The feedback section was built again: its card shows the sample
    // detection, whatever was done to it before.
    Q_INVOKABLE void resetNoticeCard();

private:
    MockMeetingDetections m_noticeDetection;
    MeetingDetectedCardModel m_noticeCard;
    MeetingDetectedBannerViewState m_banner;
    NoteSelectionModel m_selection;
    MockDownloadProgress m_download{MockDownloadProgress::Live{}};
    AppUpdateState m_update;
};

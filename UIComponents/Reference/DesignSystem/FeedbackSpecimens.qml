import QtQuick
import Velmora.Dashboard
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.Reference.DashboardPage
import Velmora.Reference.Downloads
import Velmora.Reference.States

// The feedback section: a toast, the detection promotion over the window's
// own switches, the notice card on its sample detection (shown afresh each
// time the section is built), the meeting banner without a countdown and
// the download banner over a finished download.
Column {
    id: section
    objectName: "feedbackSpecimens"
    required property DesignMockEnvironment environment
    readonly property DesignSystemSamples samples: section.environment.designSamples
    spacing: 20
    Component.onCompleted: section.samples.resetNoticeCard()

    Specimen {
        width: section.width
        name: "ToastView"
        file: "Views/Toast"
        ToastView {
            objectName: "toastSpecimen"
            icon: "checkmark.circle.fill"
            title: qsTr("Summary ready")
            subtitle: qsTr("Q3 Strategy Review \u00B7 tap to open")
            hasSubtitle: true
        }
    }
    Specimen {
        id: promo
        width: section.width
        name: "MeetingDetectionPromoCard"
        file: "Views/Dashboard"
        MeetingDetectionPromoCard {
            objectName: "promoSpecimen"
            width: promo.contentWidth
            detection: section.environment.meetingDetection
        }
    }
    Specimen {
        id: notice
        width: section.width
        name: "MeetingDetectedNoticeCard"
        file: "Views/Dashboard"
        MeetingDetectedNoticeCard {
            objectName: "noticeSpecimen"
            width: notice.contentWidth
            model: section.samples.noticeCard
        }
    }
    Specimen {
        width: section.width
        name: "MeetingDetectedBanner"
        file: "Views/Banner/MeetingDetectedBanner"
        MeetingDetectedBanner {
            objectName: "bannerSpecimen"
            model: section.samples.banner
        }
    }
    Specimen {
        id: download
        width: section.width
        name: "BackgroundDownloadBanner"
        file: "Views/Dashboard"
        BackgroundDownloadBanner {
            objectName: "downloadSpecimen"
            width: download.contentWidth
            modelDownload: section.samples.modelDownload
        }
    }
}

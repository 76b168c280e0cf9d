import QtQuick
import Velmora.MeetingDetection
import Velmora.Design

// The mark of a meeting service, drawn from its vector file; a service
// without a mark of its own gets a camera on a neutral tile.
Item {
    id: root
    property int provider: MeetingDetectedBannerViewState.Provider.none
    width: 22
    height: 22

    readonly property string markName: provider === MeetingDetectedBannerViewState.Provider.googleMeet ? "google-meet-icon"
                                     : provider === MeetingDetectedBannerViewState.Provider.zoom ? "zoom-icon"
                                     : provider === MeetingDetectedBannerViewState.Provider.teams ? "teams-icon" : ""
    Accessible.role: Accessible.Graphic
    Accessible.name: provider === MeetingDetectedBannerViewState.Provider.googleMeet ? "Meet"
                   : provider === MeetingDetectedBannerViewState.Provider.zoom ? "Zoom"
                   : provider === MeetingDetectedBannerViewState.Provider.teams ? "Teams" : ""

    ServiceMark {
        objectName: "providerMark"
        anchors.fill: parent
        visible: root.markName !== ""
        name: root.markName
        drawingSpace: Qt.size(32, 32)
    }
    ContinuousRectangle {
        visible: root.markName === ""
        anchors.fill: parent
        radius: 6
        color: Theme.chipBackground
        Icon {
            anchors.centerIn: parent
            name: "video.fill"
            size: 13
            color: Theme.textSecondary
        }
    }
}

import QtQuick
import Velmora.MeetingDetection
import Velmora.Design

// The mark of a meeting service: a rounded tile in the service's colour with
// a camera glyph.
Item {
    id: root
    property int provider: MeetingDetectedBannerViewState.Provider.none
    width: 22
    height: 22

    readonly property color tileColor: provider === MeetingDetectedBannerViewState.Provider.googleMeet ? "#00897B"
                                     : provider === MeetingDetectedBannerViewState.Provider.zoom ? "#0B5CFF"
                                     : "#5B5FC7"
    ContinuousRectangle {
        anchors.fill: parent
        radius: 6
        color: root.tileColor
    }
    Icon {
        anchors.centerIn: parent
        name: "video.fill"
        size: 13
        color: "#FFFFFF"
    }
}

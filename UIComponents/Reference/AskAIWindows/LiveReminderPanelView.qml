import QtQuick
import Velmora.Reference.States

// The live reminder's floating window: the banner, with room for the shadow
// it draws on every side.
Item {
    id: root
    required property LiveMeetingReminderBannerModel model
    width: 480
    height: 144
    // What the window is cut to without a compositor: the banner.
    readonly property rect shownArea: Qt.rect(banner.x, banner.y, banner.width, banner.height)
    readonly property real shownRadius: 14

    LiveMeetingReminderBanner {
        id: banner
        objectName: "liveReminderBanner"
        x: 40
        y: 40
        model: root.model
    }
}

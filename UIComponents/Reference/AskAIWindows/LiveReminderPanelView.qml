import QtQuick
import Velmora.Reference.States

// The live reminder's floating window: the banner, with room for the shadow
// it draws on every side.
Item {
    id: root
    required property LiveMeetingReminderBannerModel model
    width: 480
    height: 144

    LiveMeetingReminderBanner {
        objectName: "liveReminderBanner"
        x: 40
        y: 40
        model: root.model
    }
}

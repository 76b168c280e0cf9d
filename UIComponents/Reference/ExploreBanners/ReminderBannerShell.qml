import QtQuick
import QtQuick.Layouts
import Velmora.Design

// The frame of one reminder-banner preview, 400 wide: its children laid out
// in one row, centred across it. Standard: 64 high and clipped, no inner
// padding (the row pads its own ends); padded: 14 at the ends, 12 above and
// below, as high as the row needs; slim: 16 and 10 at the ends, 52 high,
// not clipped, with a lighter shadow.
Item {
    id: root
    enum Form { Standard, Padded, Slim }
    property int form: ReminderBannerShell.Form.Standard
    property real rowSpacing: 0
    // The frozen auto-dismiss underline along the bottom edge.
    property bool underline: false
    default property alias row: rowLayout.data

    readonly property bool slim: form === ReminderBannerShell.Form.Slim
    readonly property bool padded: form === ReminderBannerShell.Form.Padded
    readonly property real leadingInset: slim ? 16 : padded ? 14 : 0
    readonly property real trailingInset: slim ? 10 : padded ? 14 : 0

    objectName: "reminderBannerShell"
    width: 400
    height: slim ? 52 : padded ? rowLayout.implicitHeight + 24 : 64

    ShadowLayer {
        source: surface
        color: Qt.rgba(0, 0, 0, root.slim ? 0.16 : 0.18)
        blur: root.slim ? 18 : 22
        offsetY: root.slim ? 6 : 10
    }
    ContinuousRectangle {
        id: surface
        anchors.fill: parent
        radius: 14
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    // Clipped to the frame's bounds; the rows keep clear of its corners.
    Item {
        anchors.fill: parent
        clip: !root.slim
        RowLayout {
            id: rowLayout
            objectName: "bannerRow"
            // The slim row's parts never shrink: a row wider than the frame
            // spills past both of its ends alike.
            readonly property real room: root.width - root.leadingInset - root.trailingInset
            x: root.leadingInset + (room - width) / 2
            width: root.slim ? Math.max(room, implicitWidth) : room
            height: root.padded ? implicitHeight : parent.height
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.rowSpacing
        }
    }
    // The card's own outline cut to the bottom 4 points, so the bar follows its corners.
    Item {
        objectName: "autoDismissUnderline"
        visible: root.underline
        y: root.height - 4
        width: 0.62 * root.width
        height: 4
        clip: true
        ContinuousRectangle {
            y: -(root.height - 4)
            width: root.width
            height: root.height
            radius: 14
            color: Theme.velmoraBlue
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// The participants control for a note's header: an "Add participants" chip
// while only the user is listed, else a capsule of overlapping avatars, a
// summary and a plus button. Avatars open the edit form, the plus and the
// chip the add form, the rest of the capsule the list; one popover at a
// time, below the pill. `noteId` "" means the recording in progress.
// `navigator` and `ctrlReturnSubmits` pass on to the popovers (see there).
// Not bound (pragma ComponentBehavior): a Loader cannot build a bound
// component on this Qt. The lint then cannot follow ids into the
// components, and the lines that use them say so.
Item {
    id: pill
    required property ParticipantsDirectory store
    property string noteId: ""
    property ParticipantsNavigator navigator: null
    property bool ctrlReturnSubmits: false

    readonly property ParticipantsPillModel viewModel: pillModel
    // The open popover's content, if any.
    readonly property Item popoverItem: popoverLoader.item as Item
    implicitWidth: pillModel.showsChip ? chip.width : capsule.width
    implicitHeight: pillModel.showsChip ? chip.height : capsule.height
    width: implicitWidth
    height: implicitHeight

    ParticipantsPillModel {
        id: pillModel
        store: pill.store
        noteId: pill.noteId
    }

    // ---- The chip ----
    AbstractButton {
        id: chip
        objectName: "addParticipantsChip"
        visible: pillModel.showsChip
        width: chipRow.implicitWidth + 20
        height: chipRow.implicitHeight + 10
        hoverEnabled: true
        leftPadding: 10
        topPadding: 5
        Accessible.description: qsTr("Opens the add participant popover")
        onClicked: pillModel.openAdd()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        readonly property color tint: hovered ? Theme.textBody : Theme.textSecondary

        background: Item {
            ContinuousRectangle {
                anchors.fill: parent
                capsule: true
                color: chip.hovered ? Theme.controlSurface : Theme.calendarCardBackground
            }
            // The dashed outline, 1 point inside the capsule: 4-point dashes, 3-point gaps.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: 1
                    strokeColor: chip.hovered ? Theme.textMuted : Theme.dashedBorder
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [4, 3]
                    capStyle: ShapePath.FlatCap
                    joinStyle: ShapePath.MiterJoin
                    PathSvg { path: SVGPath.continuousRect(Qt.rect(0.5, 0.5, chip.width - 1, chip.height - 1), 0, true) }
                }
            }
        }
        // Reached by id, so it is built at once.
        contentItem: Row { // qmllint disable deferred-property-id
            id: chipRow
            spacing: 6
            Icon { name: "person.crop.circle.badge.plus"; size: 11; color: chip.tint; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "chipText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Add participants")
                font.pixelSize: 12
                color: chip.tint
            }
        }
    }

    // ---- The capsule ----
    Item {
        id: capsule
        objectName: "participantsCapsule"
        visible: !pillModel.showsChip
        width: capsuleRow.implicitWidth + 6 + 4
        height: capsuleRow.implicitHeight + 8
        readonly property bool hovered: capsuleHover.hovered

        HoverHandler { id: capsuleHover; cursorShape: Qt.PointingHandCursor }

        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: capsule.hovered ? Theme.chipBackground : Theme.controlSurface
            borderWidth: 1
            borderColor: Theme.cardBorder
        }
        // Beneath the avatars and the plus button, which take their own clicks.
        MouseArea {
            objectName: "capsuleArea"
            anchors.fill: parent
            onClicked: pillModel.openList()
        }
        Row {
            id: capsuleRow
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Row {
                objectName: "avatarStack"
                anchors.verticalCenter: parent.verticalCenter
                spacing: -6
                Repeater {
                    objectName: "avatarRepeater"
                    model: pillModel.avatars
                    delegate: AbstractButton {
                        id: avatarButton
                        required property string participantId
                        required property string name
                        required property bool isMe
                        required property url photoURL
                        objectName: "avatar-" + participantId
                        width: 20
                        height: 20
                        Accessible.name: AvatarStyle.accessibleName(name, isMe)
                        onClicked: pillModel.openEdit(participantId) // qmllint disable unqualified
                        contentItem: Item {
                            Avatar { size: 20; name: avatarButton.name; isMe: avatarButton.isMe; photoURL: avatarButton.photoURL }
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.appBackground
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "countBubble"
                    visible: pillModel.hiddenCount > 0
                    width: 20
                    height: 20
                    radius: 10
                    color: Theme.textMuted
                    border.width: 2
                    border.color: Theme.appBackground
                    Text {
                        anchors.centerIn: parent
                        text: pillModel.hiddenCountText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: "#FFFFFF"
                    }
                }
            }
            Text {
                objectName: "summaryText"
                anchors.verticalCenter: parent.verticalCenter
                text: pillModel.summary
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            AbstractButton {
                id: plusButton
                objectName: "plusButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                hoverEnabled: true
                Accessible.name: qsTr("Add participant")
                onClicked: pillModel.openAdd()
                background: Rectangle {
                    radius: width / 2
                    color: plusButton.hovered ? Theme.chipBackground : "transparent"
                    Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutCubic } }
                }
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "plus"
                        size: 10
                        lineWidth: 2.5
                        color: plusButton.hovered ? Theme.textPrimary : Theme.textSecondary
                    }
                }
            }
        }
    }

    // ---- The popover, below the pill ----
    Popup {
        id: popover
        objectName: "participantsPopover"
        y: pill.height + 6
        focus: true
        x: 0
        padding: 0
        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
        onClosed: pillModel.close()
        // The shadow reaches its fill by id, so the background is built at once.
        background: Item { // qmllint disable deferred-property-id
            ShadowLayer { source: popoverFill; color: Qt.rgba(0, 0, 0, 0.16); blur: 16; offsetY: 6 }
            Rectangle {
                id: popoverFill
                anchors.fill: parent
                color: Theme.appBackground
                radius: 10
            }
        }
        // Reached by id, so it is built at once.
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: popoverLoader.implicitWidth
            implicitHeight: popoverLoader.implicitHeight
            Loader {
                id: popoverLoader
                objectName: "popoverLoader"
                // A new key is a new popover with a fresh state.
                property string key: pillModel.popoverKey
                onKeyChanged: { active = false; active = key.length > 0 }
                active: key.length > 0
                sourceComponent: pillModel.active === ParticipantsPillModel.Popover.list ? listComponent : formComponent
            }
            // Over the content, whose own fill would hide an outline drawn beneath it.
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: Theme.cardBorder
            }
        }
    }
    Connections {
        target: pillModel
        function onActiveChanged() {
            if (pillModel.active === ParticipantsPillModel.Popover.none)
                popover.close()
            else
                popover.open()
        }
    }
    Component {
        id: formComponent
        AddParticipantPopover {
            store: pill.store // qmllint disable unqualified
            noteId: pill.noteId // qmllint disable unqualified
            editId: pillModel.editingId // qmllint disable unqualified
            ctrlReturnSubmits: pill.ctrlReturnSubmits // qmllint disable unqualified
            onClosed: pillModel.close() // qmllint disable unqualified
        }
    }
    Component {
        id: listComponent
        ParticipantsListPopover {
            store: pill.store // qmllint disable unqualified
            noteId: pill.noteId // qmllint disable unqualified
            navigator: pill.navigator // qmllint disable unqualified
            ctrlReturnSubmits: pill.ctrlReturnSubmits // qmllint disable unqualified
            onClosed: pillModel.close() // qmllint disable unqualified
        }
    }
}

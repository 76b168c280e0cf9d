import QtQuick
import Velmora.MeetingDetection
import Velmora.Design

// The meeting-ended card in its floating panel: 440 × 64 with a 40-point
// margin for its shadow; a bar drains along its bottom over the countdown.
Item {
    id: root
    required property MeetingEndingBannerViewState model
    property real dismissProgress: 1.0

    width: 520
    height: 144
    // What the window is cut to without a compositor: the card.
    readonly property rect shownArea: Qt.rect(card.x, card.y, card.width, card.height)
    readonly property real shownRadius: 14

    ShadowLayer {
        source: cardShape
        x: card.x
        y: card.y
        color: Qt.rgba(0, 0, 0, 0.18)
        blur: 22
        offsetY: 10
    }

    Item {
        id: card
        objectName: "endingCard"
        x: 40
        y: 40
        width: 440
        height: 64
        Accessible.role: Accessible.Grouping
        Accessible.name: root.model.accessibleName

        ContinuousRectangle {
            id: cardShape
            anchors.fill: parent
            radius: 14
            color: Theme.appBackground
        }

        Icon {
            id: icon
            objectName: "endingIcon"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "stop.circle.fill"
            size: 20
            color: Theme.textSecondary
        }

        Column {
            objectName: "endingTexts"
            x: icon.x + icon.width + 10
            width: keep.x - 12 - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "endingTitle"
                text: qsTr("Meeting ended")
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "endingCountdown"
                width: parent.width
                text: root.model.countdownText
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 11
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Rectangle {
            id: keep
            objectName: "keepRecordingButton"
            x: card.width - 14 - width
            anchors.verticalCenter: parent.verticalCenter
            width: keepText.implicitWidth + 28
            height: keepText.implicitHeight + 16
            radius: height / 2
            color: keepHover.hovered ? Theme.chipBackground : "transparent"
            border.color: Theme.dashedBorder
            border.width: 1
            Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Keep recording. Cancels the automatic stop for this session.")
            Text {
                id: keepText
                anchors.centerIn: parent
                text: qsTr("Keep recording")
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            PointingHandHover { id: keepHover }
            TapHandler { onTapped: root.model.keepRecording() }
        }

        Item {
            objectName: "endingProgress"
            y: parent.height - 4
            height: 4
            width: parent.width * root.dismissProgress
            clip: true
            Rectangle {
                y: -(card.height - 4)
                width: card.width
                height: card.height
                radius: 14
                color: Theme.velmoraBlue
            }
        }

        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
    }

    NumberAnimation {
        running: true
        target: root
        property: "dismissProgress"
        from: 1
        to: 0
        duration: root.model.countdownSeconds * 1000
    }

    Keys.onReturnPressed: root.model.keepRecording()
}

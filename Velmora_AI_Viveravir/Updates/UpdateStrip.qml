import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Updates
import Velmora.Design

// The full-width strip under the main view's top bar. A required update
// is marked in amber, says why, and cannot be put away.
Rectangle {
    id: strip
    signal updateRequested()
    signal dismiss()
    property bool dark: false
    property bool required: false
    property bool hoveringClose: closeButton.hovered
    property bool animated: true

    implicitHeight: required ? Math.max(40, requiredRow.implicitHeight + 22) : 40
    height: implicitHeight
    color: required ? UpdatePalette.color(UpdatePalette.Color.amberTint, dark) : Theme.token("surfaceMuted", dark)

    RowLayout {
        visible: !strip.required
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 10

        Rectangle {
            width: 7; height: 7; radius: 3.5
            color: Theme.token("velmoraBlue", strip.dark)
        }
        Text {
            text: qsTr("A new version of Velmora is available")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.token("textBody", strip.dark)
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        AbstractButton {
            id: updateNowButton
            objectName: "updateNowButton"
            text: qsTr("Update now")
            Accessible.ignored: !visible
            implicitWidth: updateNow.implicitWidth
            implicitHeight: updateNow.implicitHeight
            // Its parts refer to each other by id, so it is built at once.
            contentItem: Text { // qmllint disable deferred-property-id
                id: updateNow
                text: updateNowButton.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.token("velmoraBlue", strip.dark)
            }
            onClicked: strip.updateRequested()
        }
        AbstractButton {
            id: closeButton
            objectName: "dismissButton"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            hoverEnabled: true
            Accessible.name: qsTr("Dismiss update notice")
            Accessible.ignored: !visible
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            contentItem: Item {
                UpdateNoticeIcon {
                    objectName: "dismissIcon"
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 11
                    weight: 1.8
                    color: strip.hoveringClose ? Theme.token("textBody", strip.dark) : Theme.token("textMuted", strip.dark)
                    Behavior on color { enabled: strip.animated; ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
                }
            }
            onClicked: strip.dismiss()
        }
    }

    RowLayout {
        id: requiredRow
        objectName: "requiredRow"
        visible: strip.required
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 12

        UpdateRequiredBadge { size: 22; glyph: 11 }
        Text {
            objectName: "requiredMessage"
            Layout.fillWidth: true
            Layout.minimumWidth: 12
            wrapMode: Text.Wrap
            text: qsTr("Update required \u2014 this version is no longer supported")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: UpdatePalette.color(UpdatePalette.Color.amberText, strip.dark)
        }
        UpdateCapsuleButton {
            objectName: "requiredUpdateButton"
            text: qsTr("Update now")
            fill: UpdatePalette.color(UpdatePalette.Color.amber, strip.dark)
            onClicked: strip.updateRequested()
        }
    }

    Rectangle {
        objectName: "requiredBand"
        visible: strip.required
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 2
        color: UpdatePalette.color(UpdatePalette.Color.amber, strip.dark)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.token("border", strip.dark)
    }
}

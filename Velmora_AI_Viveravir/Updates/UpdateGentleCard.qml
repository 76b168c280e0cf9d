import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Updates
import Velmora.Design

// The floating card in the bottom-trailing corner, or, as a band, a tinted
// full-width notice above a page's content. A required update is marked in
// amber, gives its reason and size, and cannot be put away.
Item {
    id: card
    property string version
    property string summary
    property bool dark: false
    property bool required: false
    property bool band: false
    // The required notice's second line (the reason and the download size).
    property string detail
    signal updateRequested()
    signal later()

    implicitWidth: band ? row.implicitWidth + 36 : Math.min(460, row.implicitWidth + 36)
    implicitHeight: row.implicitHeight + (band ? 28 : 32)

    // A picture of the card's rounded shape rather than an effect: the card
    // is built hidden with every main window, and an effect's blur would
    // compile its shaders then, leaving the shader compiler's tables in
    // memory for the whole run.
    RoundedShadow {
        objectName: "gentleCardShadow"
        visible: !card.band
        anchors.fill: surface
        radius: surface.radius
        color: Qt.rgba(0, 0, 0, 0.12)
        blur: 24
        offsetY: 10
    }
    Rectangle {
        id: surface
        objectName: "gentleCardSurface"
        anchors.fill: parent
        radius: card.band ? 0 : 14
        color: card.required && card.band ? UpdatePalette.color(UpdatePalette.Color.amberTint, card.dark)
             : card.band ? UpdatePalette.color(UpdatePalette.Color.cardTint, card.dark)
             : Theme.token("appBackground", card.dark)
        border.width: card.band ? 0 : 1
        border.color: Theme.token("cardBorder", card.dark)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: card.band ? 14 : 16
        anchors.bottomMargin: card.band ? 14 : 16
        spacing: card.band ? 12 : 14

        UpdateIconTile { visible: !card.band && !card.required; dark: card.dark }
        Rectangle {
            objectName: "sparklesTile"
            visible: card.band && !card.required
            width: 34
            height: 34
            radius: 9
            color: Theme.token("brandTint", card.dark)
            Icon {
                anchors.centerIn: parent
                name: "sparkles"
                size: 16
                color: Theme.token("velmoraBlue", card.dark)
            }
        }
        UpdateRequiredBadge { objectName: "requiredBadge"; visible: card.required; size: 34; glyph: 15 }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                objectName: "gentleTitle"
                text: card.required ? qsTr("Update required") : qsTr("Version %1 is ready").arg(card.version)
                textFormat: Text.PlainText
                font.pixelSize: card.band ? 13 : 14
                font.weight: Font.DemiBold
                color: Theme.token("textPrimary", card.dark)
            }
            Text {
                objectName: "gentleDetail"
                Layout.fillWidth: true
                Layout.maximumWidth: card.band ? -1 : 220
                wrapMode: card.band ? Text.NoWrap : Text.Wrap
                elide: card.band ? Text.ElideRight : Text.ElideNone
                maximumLineCount: card.band ? 1 : 1000
                text: card.required ? card.detail : card.summary
                textFormat: Text.PlainText
                font.pixelSize: card.band ? 11 : 12
                color: card.required ? UpdatePalette.color(UpdatePalette.Color.amberText, card.dark)
                                     : Theme.token("textSecondary", card.dark)
            }
        }
        Item { Layout.minimumWidth: card.band ? 12 : 16; Layout.fillWidth: true }
        Row {
            spacing: card.band ? 12 : 10
            UpdatePillButton {
                objectName: "cardUpdateButton"
                visible: !card.band && !card.required
                text: qsTr("Update")
                dark: card.dark
                onClicked: card.updateRequested()
            }
            UpdateCapsuleButton {
                objectName: "cardCapsuleButton"
                visible: card.band || card.required
                text: card.required ? qsTr("Update now") : qsTr("Update")
                fill: card.required ? UpdatePalette.color(UpdatePalette.Color.amber, card.dark) : Theme.token("velmoraBlue", card.dark)
                onClicked: card.updateRequested()
            }
            AbstractButton {
                id: laterButton
                objectName: "cardLaterButton"
                visible: !card.required
                text: qsTr("Later")
                Accessible.ignored: !visible
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: laterText.implicitWidth
                implicitHeight: laterText.implicitHeight
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: laterText
                    text: laterButton.text
                    textFormat: Text.PlainText
                    font.pixelSize: card.band ? 12 : 13
                    font.weight: card.band ? Font.Normal : Font.Medium
                    color: Theme.token("textMuted", card.dark)
                }
                onClicked: card.later()
            }
        }
    }

    Rectangle {
        objectName: "requiredBand"
        visible: card.required && card.band
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 2
        color: UpdatePalette.color(UpdatePalette.Color.amber, card.dark)
    }
    Rectangle {
        visible: card.band
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.token("border", card.dark)
    }
}

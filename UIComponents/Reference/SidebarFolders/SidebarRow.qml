import QtQuick
import Velmora.Design
import Velmora.Reference.SidebarFolders

// One sidebar row: a leading item, a one-line title and the rounded fill of
// its state (a drag over it, active, hovered). Person and folder rows add
// the ellipsis button, shown while the pointer is over the row, and the
// same menu on a secondary click.
Item {
    id: row
    property string title: ""
    property bool active: false
    property bool dropTargeted: false
    property Component leading
    property SidebarRowMenu menu: null
    readonly property bool hovering: hover.hovered
    readonly property int fill: SidebarRowStyle.fill(row.dropTargeted, row.active, row.hovering)
    signal clicked()

    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: row.title
    Accessible.onPressAction: row.clicked()

    Rectangle {
        objectName: "rowFill"
        anchors.fill: parent
        radius: 6
        readonly property color base: row.fill === SidebarRowStyle.Fill.dropTarget ? Theme.velmoraBlue
                                      : row.active ? Theme.textPrimary : Theme.textBody
        color: Qt.rgba(base.r, base.g, base.b, SidebarRowStyle.fillOpacity(row.fill))
        border.width: 1.5
        border.color: row.dropTargeted ? Theme.velmoraBlue : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
    }
    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16
        spacing: 10
        Loader {
            id: lead
            width: 16
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.leading
        }
        Text {
            objectName: "rowTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - lead.width - 10 - (row.menu ? 28 : 0)
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            color: row.active ? Theme.textPrimary : Theme.textBody
        }
    }
    PointingHandHover { id: hover }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        // A click on the ellipsis button opens the menu only.
        onTapped: (point) => {
            if (row.menu && row.hovering && menuButton.contains(menuButton.mapFromItem(row, point.position)))
                return
            row.clicked()
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => { if (row.menu) row.menu.openAt(row, point.position.x, point.position.y) }
    }

    // The ellipsis button: invisible and letting clicks through unless hovered.
    Rectangle {
        id: menuButton
        objectName: "rowMenuButton"
        visible: row.menu !== null
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 5
        color: Theme.controlSurface
        opacity: row.hovering ? 1 : 0
        enabled: row.hovering
        Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
        Icon {
            anchors.centerIn: parent
            name: "ellipsis"
            size: 12
            color: Theme.textSecondary
        }
        TapHandler { onTapped: if (row.menu) row.menu.openAt(row, row.width - 28, row.height + 2) }
    }
}

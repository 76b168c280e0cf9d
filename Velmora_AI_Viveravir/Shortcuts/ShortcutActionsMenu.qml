import QtQuick
import QtQuick.Controls.Basic
import Velmora.Shortcuts
import Velmora.Design

// The window's "Actions": a menu of its model's entries (the registered
// application commands, then the window's own, such as Settings) showing
// their current chords, and the window shortcuts that answer those chords.
// Both follow the model, so a chord changed in the settings works at once.
// In the design's menu look: a card with a soft highlight under the pointer.
// Not bound (pragma ComponentBehavior): bound, this Qt compiles the bindings
// that read a value only to depend on it without that read, so they stop
// updating. The lint then cannot follow ids into the components, and the
// lines that use them say so.
Item {
    id: actions
    required property ActionsMenuModel model
    readonly property alias menu: menu
    function popup(item, x, y) { menu.popup(item, x, y) }

    Repeater {
        model: actions.model
        delegate: Item {
            id: holder
            required property string name
            required property string sequence
            Shortcut {
                objectName: "shortcut-" + holder.name
                sequence: holder.sequence
                enabled: holder.sequence.length > 0
                context: Qt.WindowShortcut
                onActivated: actions.model.trigger(holder.name) // qmllint disable unqualified
            }
        }
    }

    Menu {
        id: menu
        objectName: "actionsMenu"
        title: qsTr("Actions")
        padding: 5
        background: Rectangle {
            implicitWidth: 240
            radius: 10
            color: Theme.appBackground
            border.width: 1
            border.color: Theme.cardBorder
        }
        Instantiator {
            model: actions.model
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
            delegate: MenuItem {
                id: item
                required property string name
                required property string title
                required property string chordText
                objectName: "menuItem-" + name
                text: title
                implicitHeight: 30
                leftPadding: 10
                rightPadding: 10
                onTriggered: actions.model.trigger(name) // qmllint disable unqualified
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitWidth: titleText.implicitWidth + chordLabel.implicitWidth + 40
                    implicitHeight: titleText.implicitHeight
                    Text {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.text
                        textFormat: Text.PlainText
                        font.family: Theme.brandFamily
                        font.pixelSize: 13
                        color: Theme.textPrimary
                    }
                    Text {
                        id: chordLabel
                        objectName: "menuChord"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.chordText
                        textFormat: Text.PlainText
                        font.family: Theme.brandFamily
                        font.pixelSize: 12
                        color: Theme.textMuted
                    }
                }
                background: Rectangle {
                    radius: 6
                    color: item.highlighted ? Theme.chipBackground : "transparent"
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Velmora.Shortcuts
import Velmora.Design

// The window's "Actions": a menu of the registered application commands
// (Open Search, New Note, Start / Stop Recording) showing their current
// chords, and the window shortcuts that answer those chords. Both follow the
// store, so a chord changed in the settings works at once.
// Not bound (pragma ComponentBehavior): bound, this Qt compiles the bindings
// that read a value only to depend on it without that read, so they stop
// updating. The lint then cannot follow ids into the components, and the
// lines that use them say so.
Item {
    id: actions
    required property KeyboardShortcutStore store
    readonly property var menuCommands: {
        const shown = ["openSearch", "newNote", "toggleRecording"]
        return shown.filter(c => actions.store.registeredCommands.indexOf(c) >= 0)
    }
    readonly property alias menu: menu
    function popup(item, x, y) { menu.popup(item, x, y) }

    Repeater {
        model: actions.menuCommands
        delegate: Item {
            id: holder
            required property string modelData
            Shortcut {
                objectName: "shortcut-" + holder.modelData
                sequence: { actions.store.overrides; return actions.store.chord(holder.modelData) } // qmllint disable unqualified
                enabled: sequence.length > 0
                context: Qt.WindowShortcut
                onActivated: actions.store.perform(holder.modelData) // qmllint disable unqualified
            }
        }
    }

    Menu {
        id: menu
        objectName: "actionsMenu"
        title: qsTr("Actions")
        Instantiator {
            model: actions.menuCommands
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
            delegate: MenuItem {
                id: item
                required property string modelData
                objectName: "menuItem-" + modelData
                readonly property string chordText: { actions.store.overrides; return actions.store.displayText(modelData) } // qmllint disable unqualified
                text: actions.store.title(modelData) // qmllint disable unqualified
                onTriggered: actions.store.perform(modelData) // qmllint disable unqualified
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitWidth: titleText.implicitWidth + chordLabel.implicitWidth + 40
                    implicitHeight: titleText.implicitHeight
                    Text {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.text
                        font.pixelSize: 13
                        color: Theme.textPrimary
                    }
                    Text {
                        id: chordLabel
                        objectName: "menuChord"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.chordText
                        font.pixelSize: 12
                        color: Theme.textMuted
                    }
                }
            }
        }
    }
}

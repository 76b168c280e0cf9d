import QtQuick
import QtQuick.Controls.Basic
import Velmora.Shortcuts
import Velmora.Design

// The field that shows a customisable command's chord and records a new one:
// a click starts recording, the next key press is checked and saved or
// refused with a message beside the field. The keys are caught by a capture
// item that holds the window's keyboard focus while recording.
Row {
    id: recorder
    required property KeyboardShortcutStore store
    required property string command
    // Pins the colours to one appearance; follows Theme otherwise.
    property bool dark: Theme.dark
    readonly property ShortcutRecorderModel viewModel: recorderModel

    spacing: 8
    function tok(name) { return Theme.token(name, recorder.dark) }

    ShortcutRecorderModel {
        id: recorderModel
        store: recorder.store
        command: recorder.command
    }

    Text {
        objectName: "recorderError"
        anchors.verticalCenter: parent.verticalCenter
        visible: opacity > 0
        opacity: recorderModel.errorReason.length > 0 ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        text: recorderModel.errorReason
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: recorder.dark ? "#F97066" : "#B42318"
    }

    AbstractButton {
        id: field
        objectName: "recorderField"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(64, label.implicitWidth + 20)
        height: 26
        focusPolicy: Qt.NoFocus
        onClicked: recorderModel.click()
        Accessible.name: recorder.command
        Accessible.description: label.text

        background: ContinuousRectangle {
            radius: 7
            color: recorder.dark ? "#2A2A2C" : "#FFFFFF"
            borderWidth: 1
            borderColor: recorderModel.isRecording ? Qt.rgba(0x1A / 255, 0x56 / 255, 0xDB / 255, 0.6)
                                                   : (recorder.dark ? "#3A3A3C" : "#E5E7EB")
            Behavior on borderColor { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
        // The button's size and description read it by id, so it is built at once.
        contentItem: Text { // qmllint disable deferred-property-id
            id: label
            objectName: "recorderLabel"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: recorderModel.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: recorderModel.isRecording ? Theme.velmoraBlue : (recorder.dark ? "#E5E5E7" : "#1F2A37")
        }

        // The capture item: takes the focus while recording, gives it back after.
        Item {
            id: capture
            objectName: "keyCapture"
            width: 0
            height: 0
            focus: false
            Keys.onPressed: (event) => { event.accepted = recorderModel.keyPressed(event.key, event.modifiers) }
            Keys.onShortcutOverride: (event) => { event.accepted = recorderModel.isRecording }
            Connections {
                target: recorderModel
                function onIsRecordingChanged() {
                    // The lint of this Qt takes Qt.callLater for a property.
                    if (recorderModel.isRecording)
                        Qt.callLater(function() { capture.forceActiveFocus() }) // qmllint disable type
                    else if (capture.activeFocus)
                        Qt.callLater(function() { capture.focus = false }) // qmllint disable type
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Dashboard

// A confirmation over the whole window, above any open sheet: the
// application's delete dialog in an in-window modal layer.
Popup {
    id: alert
    property string title
    property string message
    property string confirmText: qsTr("Delete")
    signal confirmed()
    signal cancelled()
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    closePolicy: Popup.NoAutoClose
    background: null
    contentItem: ConfirmDeleteDialog {
        title: alert.title
        message: alert.message
        confirmText: alert.confirmText
        visible: alert.visible
        onCancelled: alert.cancelled()
        onConfirmed: alert.confirmed()
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Dashboard

// A confirmation over the whole window, above any open sheet: the
// application's delete dialog in an in-window modal layer.
Popup {
    id: alert
    property alias title: dialog.title
    property alias message: dialog.message
    property alias confirmText: dialog.confirmText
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
        id: dialog
        visible: alert.visible
        onCancelled: alert.cancelled()
        onConfirmed: alert.confirmed()
    }
}

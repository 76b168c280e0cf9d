import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// Where the summary stands while another template's is made.
Item {
    objectName: "summaryRegenerating"
    implicitHeight: row.height + 16
    Row {
        id: row
        y: 8
        spacing: 10
        KitDotSpinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 15
            color: Theme.textSecondary
            label: ""
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: label.implicitWidth
            implicitHeight: label.implicitHeight
            width: implicitWidth
            height: implicitHeight
            Text {
                id: label
                text: qsTr("Regenerating summary…")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.textSecondary
            }
            HighlightSweep { anchors.fill: label; source: label }
        }
    }
}

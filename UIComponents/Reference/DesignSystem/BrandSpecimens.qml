import QtQuick
import QtQuick.Shapes
import Velmora.Design

// The brand section: the wordmark, the mark plain and on the brand blue,
// and the liquid-glass headline on its night gradient.
Column {
    id: section
    objectName: "brandSpecimens"
    spacing: 20

    Specimen {
        width: section.width
        name: "VelmoraWordmark"
        file: "Views/VelmoraWordmark"
        VelmoraWordmark {
            objectName: "wordmarkSpecimen"
            height: 28
            width: height * 128 / 33
        }
    }
    Specimen {
        width: section.width
        name: "VelmoraSymbol"
        file: "Views/VelmoraSymbol"
        Row {
            spacing: 20
            VelmoraSymbol {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 33
            }
            Item {
                objectName: "symbolOnBlue"
                anchors.verticalCenter: parent.verticalCenter
                width: 22 + 20
                height: 33 + 20
                ContinuousRectangle {
                    anchors.fill: parent
                    radius: 10
                    color: Theme.velmoraBlue
                }
                VelmoraSymbol {
                    x: 10
                    y: 10
                    width: 22
                    height: 33
                    tint: "#FFFFFF"
                }
            }
        }
    }
    Specimen {
        id: glass
        width: section.width
        name: "LiquidGlassText"
        file: "Views/LiquidGlassText"
        Item {
            objectName: "liquidGlassBlock"
            width: glass.contentWidth
            height: 64 + 24
            ContinuousRectangle {
                anchors.fill: parent
                radius: 12
                gradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: 0
                    y2: 88
                    GradientStop { position: 0; color: "#0B2C6B" }
                    GradientStop { position: 1; color: "#1E63C9" }
                }
            }
            LiquidGlassText {
                anchors.centerIn: parent
                text: "Velmora"
                size: 52
                weight: Font.Medium
                tracking: -1.6
            }
        }
    }
}

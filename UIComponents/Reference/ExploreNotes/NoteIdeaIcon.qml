import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreNotes
import Velmora.Reference.Kit

// One note-icon idea (1 to 15) drawn for one sample name, title or folder.
Item {
    id: root
    property int idea: 1
    property string input
    // The colour the text hashes to.
    readonly property color tint: NoteIconStyle.nameColor(input)

    implicitWidth: idea === 7 ? 47 : 34
    implicitHeight: 34

    function faded(c, alpha) { return Qt.rgba(c.r, c.g, c.b, alpha) }

    component Letters: Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: "white"
    }
    component Square: ContinuousRectangle {
        anchors.fill: parent
        radius: 9
    }
    component Circle: ContinuousRectangle {
        capsule: true
    }
    component NameCircle: Item {
        id: nameCircle
        property string name
        width: 34
        height: 34
        Circle { anchors.fill: parent; color: NoteIconStyle.nameColor(nameCircle.name) }
        Letters { text: NoteIconStyle.initial(nameCircle.name) }
    }
    component Symbol: Icon {
        property int weight: Font.DemiBold
        anchors.centerIn: parent
        lineWidth: ExplorationGallery.symbolStroke(weight)
    }

    Loader {
        objectName: "ideaDrawing"
        anchors.fill: parent
        sourceComponent: [initialCircle, roundedSquare, softTint, gradientCircle, outlinedRing, twoLetters, avatarGroup,
                          sourceBadge, folderMonogram, dayTile, initialCircle, folderIcon, titleMonogram, emoji,
                          captureGlyph][Math.max(0, Math.min(14, root.idea - 1))]
    }

    Component {
        id: initialCircle
        NameCircle { name: root.input } // qmllint disable unqualified
    }
    Component {
        id: roundedSquare
        Item {
            Square { color: root.tint } // qmllint disable unqualified
            Letters { text: NoteIconStyle.initial(root.input) } // qmllint disable unqualified
        }
    }
    Component {
        id: softTint
        Item {
            Circle { anchors.fill: parent; color: root.faded(root.tint, 0.22) } // qmllint disable unqualified
            Letters { text: NoteIconStyle.initial(root.input); color: root.tint } // qmllint disable unqualified
        }
    }
    Component {
        id: gradientCircle
        Item {
            Circle {
                anchors.fill: parent
                gradient: LinearGradient {
                    x1: 0; y1: 0; x2: 34; y2: 34
                    GradientStop { position: 0; color: root.tint } // qmllint disable unqualified
                    GradientStop { position: 1; color: root.faded(root.tint, 0.6) } // qmllint disable unqualified
                }
            }
            Letters { text: NoteIconStyle.initial(root.input) } // qmllint disable unqualified
        }
    }
    Component {
        id: outlinedRing
        Item {
            Circle { anchors.fill: parent; borderColor: root.tint; borderWidth: 1.5 } // qmllint disable unqualified
            Letters { text: NoteIconStyle.initial(root.input); color: root.tint } // qmllint disable unqualified
        }
    }
    Component {
        id: twoLetters
        Item {
            Circle { anchors.fill: parent; color: root.tint } // qmllint disable unqualified
            Letters { text: NoteIconStyle.monogram(root.input); font.pixelSize: 12; font.weight: Font.Bold } // qmllint disable unqualified
        }
    }
    Component {
        id: avatarGroup
        // Later members on top; the third reaches 3 past the frame, unclipped.
        Item {
            Repeater {
                // The first three sample names.
                model: 3
                Item {
                    id: member
                    required property int index
                    readonly property string modelData: NoteIconStyle.sampleNames[index]
                    x: 13 * index
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    Circle { anchors.fill: parent; color: NoteIconStyle.nameColor(member.modelData) }
                    Letters { text: NoteIconStyle.initial(member.modelData); font.pixelSize: 10; font.weight: Font.Bold }
                    Circle { anchors.fill: parent; borderColor: "white"; borderWidth: 1.5 }
                }
            }
        }
    }
    Component {
        id: sourceBadge
        Item {
            NameCircle { name: root.input } // qmllint disable unqualified
            Item {
                objectName: "sourceBadge"
                x: 34 - 14
                y: 34 - 14
                width: 14
                height: 14
                Circle { anchors.fill: parent; color: Theme.velmoraBlue }
                Symbol { name: "mic.fill"; size: 7; weight: Font.Bold; color: "white" }
                Circle { anchors.fill: parent; borderColor: "white"; borderWidth: 1.5 }
            }
        }
    }
    Component {
        id: folderMonogram
        Item {
            id: monogramTile
            readonly property color blue: FolderTileStyle.color("1C64F2")
            Square { color: root.faded(monogramTile.blue, 0.18) } // qmllint disable unqualified
            Letters { text: NoteIconStyle.initial(root.input); color: monogramTile.blue } // qmllint disable unqualified
        }
    }
    Component {
        id: dayTile
        Item {
            Square { color: FolderTileStyle.color("ECECEC") }
            Column {
                anchors.centerIn: parent
                spacing: -1
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: qsTr("JUN")
                    font.pixelSize: 7
                    font.bold: true
                    color: Theme.velmoraBlue
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: qsTr("4")
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.textPrimary
                }
            }
        }
    }
    Component {
        id: folderIcon
        Item {
            Square { color: NoteIconStyle.folderColor(root.input) } // qmllint disable unqualified
            Symbol { name: NoteIconStyle.folderSymbol(root.input); size: 15; color: "white" } // qmllint disable unqualified
        }
    }
    Component {
        id: titleMonogram
        Item {
            Square { color: root.tint } // qmllint disable unqualified
            Letters { text: NoteIconStyle.titleMonogram(root.input); font.pixelSize: 12; font.weight: Font.Bold } // qmllint disable unqualified
        }
    }
    Component {
        id: emoji
        Item {
            Square { color: FolderTileStyle.color("ECECEC") }
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: NoteIconStyle.emoji(root.input) // qmllint disable unqualified
                font.pixelSize: 17
            }
        }
    }
    Component {
        id: captureGlyph
        Item {
            id: glyphTile
            readonly property color folder: NoteIconStyle.folderColor(root.input) // qmllint disable unqualified
            Square { color: root.faded(glyphTile.folder, 0.18) } // qmllint disable unqualified
            Symbol { name: "mic.fill"; size: 14; color: glyphTile.folder }
        }
    }
}

import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Ten still mock-ups of the floating recording widget, frozen at 0:04:
// five columns, then five horizontal bars, each on the same light stage in
// both appearances.
Column {
    id: root
    objectName: "recordingWidgetExplorations"
    spacing: 14

    readonly property color red: FolderTileStyle.color("E5484D")
    readonly property color dark: Qt.rgba(28 / 255, 28 / 255, 30 / 255, 1)
    readonly property color lightRule: {
        const muted = Theme.token("textMuted", false)
        return Qt.rgba(muted.r, muted.g, muted.b, 0.16)
    }

    component Timer04: Text {
        textFormat: Text.PlainText
        text: "0:04"
        font.family: AppFonts.monospaceFamily
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: "white"
    }
    component Rule: Rectangle {
        width: 34
        height: 1
    }
    // The light widgets (2, 7, 9) keep their white surface in both
    // appearances, so their texts and lines keep their light values.
    // A widget's surface with its stroke and shadow, around `content`; a
    // vertical widget has a fixed width, a horizontal one sizes to its content.
    component Shell: Item {
        id: shell
        property real fixedWidth: 0
        property real padH: 18
        property real padV: 18
        property bool capsule: true
        property real radius: 0
        property color fill: "white"
        property color stroke: "transparent"
        property color shadowColor: Qt.rgba(0, 0, 0, 0.28)
        property real shadowRadius: 18
        property real shadowY: 8
        default property alias content: holder.data
        width: fixedWidth > 0 ? fixedWidth : holder.childrenRect.width + 2 * padH
        height: holder.childrenRect.height + 2 * padV
        ShadowLayer { source: surface; color: shell.shadowColor; blur: shell.shadowRadius; offsetY: shell.shadowY }
        ContinuousRectangle {
            id: surface
            anchors.fill: parent
            capsule: shell.capsule
            radius: shell.radius
            color: shell.fill
            borderColor: shell.stroke
            borderWidth: shell.stroke.a > 0 ? 1 : 0
        }
        Item {
            id: holder
            x: shell.fixedWidth > 0 ? (shell.width - childrenRect.width) / 2 : shell.padH
            y: shell.padV
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    // The light stage every widget stands on, 26 above and below it.
    component Backdrop: Item {
        id: backdrop
        default property alias widget: holder.data
        objectName: "widgetBackdrop"
        width: parent ? parent.width : 0
        height: holder.childrenRect.height + 52
        ExplorationStageClip {
            anchors.fill: parent
            radius: 12
            ContinuousRectangle {
                anchors.fill: parent
                radius: 12
                gradient: LinearGradient {
                    x1: 0; y1: 0; x2: 0; y2: backdrop.height
                    GradientStop { position: 0; color: FolderTileStyle.color("EEF1F5") }
                    GradientStop { position: 1; color: FolderTileStyle.color("E2E6EC") }
                }
                borderColor: Theme.cardBorder
                borderWidth: 1
            }
            Item {
                id: holder
                objectName: "widgetHolder"
                y: 26
                x: (backdrop.width - childrenRect.width) / 2
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }

    ExplorationCaption { text: qsTr("Vertical") }

    ExplorationVariantCard {
        width: root.width
        number: 1
        title: qsTr("Dark column — current")
        tag: qsTr("CURRENT")
        rationale: "The baseline: dark capsule with the Velmora mark, a record dot, timer, vertical waveform, and pause / stop. Reads clearly over any window."
        Backdrop {
            Shell {
                objectName: "widget1"
                fixedWidth: 96
                fill: root.dark
                Column {
                    spacing: 14
                    VelmoraSymbol { anchors.horizontalCenter: parent.horizontalCenter; width: 20; height: 28; tint: "white" }
                    Rule { anchors.horizontalCenter: parent.horizontalCenter; color: Qt.rgba(1, 1, 1, 0.16) }
                    RecordingWidgetDot { anchors.horizontalCenter: parent.horizontalCenter; size: 14 }
                    Timer04 { anchors.horizontalCenter: parent.horizontalCenter }
                    RecordingWidgetWaveform { objectName: "columnWaveform"; anchors.horizontalCenter: parent.horizontalCenter; color: "white" }
                    Rule { anchors.horizontalCenter: parent.horizontalCenter; color: Qt.rgba(1, 1, 1, 0.16) }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "pause.fill"; size: 36; background: Qt.rgba(1, 1, 1, 0.14) }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "stop.fill"; size: 44; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 2
        title: qsTr("Light column")
        rationale: "Same column on a white surface for light-mode contexts — softer, blends with the app chrome rather than floating as a dark slab."
        Backdrop {
            Shell {
                objectName: "widget2"
                fixedWidth: 96
                stroke: Theme.token("cardBorder", false)
                shadowColor: Qt.rgba(0, 0, 0, 0.12); shadowRadius: 16; shadowY: 6
                Column {
                    spacing: 14
                    VelmoraSymbol { anchors.horizontalCenter: parent.horizontalCenter; width: 20; height: 28 }
                    Rule { anchors.horizontalCenter: parent.horizontalCenter; color: root.lightRule }
                    RecordingWidgetDot { anchors.horizontalCenter: parent.horizontalCenter; size: 14 }
                    Timer04 { anchors.horizontalCenter: parent.horizontalCenter; color: Theme.token("textPrimary", false) }
                    RecordingWidgetWaveform { anchors.horizontalCenter: parent.horizontalCenter; color: Theme.velmoraBlue }
                    Rule { anchors.horizontalCenter: parent.horizontalCenter; color: root.lightRule }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "pause.fill"; size: 36; foreground: Theme.token("textBody", false); background: Theme.token("chipBackground", false) }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "stop.fill"; size: 44; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 3
        title: qsTr("Glass minimal column")
        rationale: "Strips to record dot, timer, and a single stop button on a translucent surface. Quietest footprint when the widget shouldn't dominate."
        Backdrop {
            Shell {
                objectName: "widget3"
                fixedWidth: 78
                padH: 16; padV: 16
                // The thin material: a translucent fill that follows the appearance.
                fill: Theme.dark ? Qt.rgba(0.17, 0.17, 0.18, 0.62) : Qt.rgba(1, 1, 1, 0.55)
                stroke: Qt.rgba(1, 1, 1, 0.5)
                shadowColor: Qt.rgba(0, 0, 0, 0.14); shadowRadius: 16; shadowY: 6
                Column {
                    spacing: 14
                    RecordingWidgetDot { anchors.horizontalCenter: parent.horizontalCenter; size: 14 }
                    Timer04 { anchors.horizontalCenter: parent.horizontalCenter; font.pixelSize: 15; font.weight: Font.Medium; color: Theme.textPrimary }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "stop.fill"; size: 44; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 4
        title: qsTr("Compact column")
        rationale: "Drops the waveform and logo — just a pulsing dot, timer, and stop. Shortest vertical height for a corner-pinned widget."
        Backdrop {
            Shell {
                objectName: "widget4"
                fixedWidth: 72
                padH: 14; padV: 14
                fill: root.dark
                shadowColor: Qt.rgba(0, 0, 0, 0.26); shadowRadius: 16; shadowY: 7
                Column {
                    spacing: 12
                    RecordingWidgetDot { anchors.horizontalCenter: parent.horizontalCenter; size: 14 }
                    Timer04 { anchors.horizontalCenter: parent.horizontalCenter; font.pixelSize: 15 }
                    RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "stop.fill"; size: 40; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 5
        title: qsTr("Brand-accent column")
        rationale: "Velmora-blue header cap with the mark, a gradient body, and white controls — the most branded / premium of the vertical set."
        Backdrop {
            Item {
                objectName: "widget5"
                width: 96
                height: brandStack.height
                ShadowLayer { source: brandClip; color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.3); blur: 18; offsetY: 8 }
                ExplorationStageClip {
                    id: brandClip
                    anchors.fill: parent
                    radius: 30
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(30 / 255, 64 / 255, 175 / 255, 1) }
                            GradientStop { position: 1; color: Qt.rgba(17 / 255, 24 / 255, 39 / 255, 1) }
                        }
                    }
                    Column {
                        id: brandStack
                        width: 96
                        Rectangle {
                            objectName: "brandCap"
                            width: 96
                            height: 26 + 24
                            color: Theme.velmoraBlue
                            VelmoraSymbol { anchors.centerIn: parent; width: 18; height: 26; tint: "white" }
                        }
                        Item {
                            width: 96
                            height: brandBody.height + 32
                            Column {
                                id: brandBody
                                y: 16
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 13
                                RecordingWidgetDot { anchors.horizontalCenter: parent.horizontalCenter; size: 14 }
                                Timer04 { anchors.horizontalCenter: parent.horizontalCenter; font.pixelSize: 16 }
                                RecordingWidgetWaveform { anchors.horizontalCenter: parent.horizontalCenter; color: "white" }
                                RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "pause.fill"; size: 36; background: Qt.rgba(1, 1, 1, 0.16) }
                                RecordingWidgetControl { anchors.horizontalCenter: parent.horizontalCenter; symbol: "stop.fill"; size: 42; foreground: Theme.velmoraBlue; background: "white" }
                            }
                        }
                    }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("Horizontal") }

    ExplorationVariantCard {
        width: root.width
        number: 6
        title: qsTr("Dark horizontal pill")
        rationale: "The column laid on its side: mark, dot, timer, a horizontal waveform, then pause / stop. Natural fit pinned to a top or bottom edge."
        Backdrop {
            Shell {
                objectName: "widget6"
                padV: 12
                fill: root.dark
                shadowColor: Qt.rgba(0, 0, 0, 0.26); shadowRadius: 16; shadowY: 7
                Row {
                    spacing: 14
                    VelmoraSymbol { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 22; tint: "white" }
                    RecordingWidgetDot { anchors.verticalCenter: parent.verticalCenter; size: 9 }
                    Timer04 { anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 15 }
                    RecordingWidgetWaveform { objectName: "pillWaveform"; anchors.verticalCenter: parent.verticalCenter; column: false; color: "white" }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "pause.fill"; size: 34; background: Qt.rgba(1, 1, 1, 0.14) }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "stop.fill"; size: 38; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 7
        title: qsTr("Light horizontal pill")
        rationale: "Light-surface horizontal pill with a blue waveform — matches the existing Ask-AI bar treatment for a consistent floating-control family."
        Backdrop {
            Shell {
                objectName: "widget7"
                padH: 16; padV: 10
                stroke: Theme.token("cardBorder", false)
                shadowColor: Qt.rgba(0, 0, 0, 0.12); shadowRadius: 14; shadowY: 5
                Row {
                    spacing: 12
                    RecordingWidgetDot { anchors.verticalCenter: parent.verticalCenter; size: 9 }
                    Timer04 { anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 14; font.weight: Font.Medium; color: Theme.token("textBody", false) }
                    RecordingWidgetWaveform { anchors.verticalCenter: parent.verticalCenter; column: false; color: Theme.velmoraBlue }
                    // The system separator, which follows the appearance.
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 18; color: Theme.token("border", false) }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "pause.fill"; size: 32; foreground: Theme.token("textBody", false); background: Theme.token("chipBackground", false) }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "stop.fill"; size: 36; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 8
        title: qsTr("Compact horizontal")
        rationale: "Dot, timer, stop in a tight capsule — the menu-bar-sized horizontal option when space is scarce."
        Backdrop {
            Shell {
                objectName: "widget8"
                padH: 14; padV: 9
                fill: root.dark
                shadowColor: Qt.rgba(0, 0, 0, 0.24); shadowRadius: 14; shadowY: 6
                Row {
                    spacing: 10
                    RecordingWidgetDot { anchors.verticalCenter: parent.verticalCenter; size: 8 }
                    Timer04 { anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 14 }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "stop.fill"; size: 34; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 9
        title: qsTr("Labeled horizontal")
        rationale: "Waveform + “Recording · 0:04” with text-labeled Pause and Stop buttons. Most explicit — best when discoverability matters over compactness."
        Backdrop {
            Shell {
                objectName: "widget9"
                padH: 16; padV: 11
                capsule: false
                radius: 18
                stroke: Theme.token("cardBorder", false)
                shadowColor: Qt.rgba(0, 0, 0, 0.12); shadowRadius: 14; shadowY: 5
                Row {
                    spacing: 14
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 9
                        RecordingWidgetWaveform { anchors.verticalCenter: parent.verticalCenter; column: false; color: Theme.velmoraBlue }
                        Timer04 {
                            anchors.verticalCenter: parent.verticalCenter
                            //: The labelled widget's status; %1 is the elapsed time
                            text: qsTr("Recording · %1").arg("0:04")
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: Theme.token("textBody", false)
                        }
                    }
                    RecordingWidgetLabeledControl { anchors.verticalCenter: parent.verticalCenter; symbol: "pause.fill"; title: "Pause"; foreground: Theme.token("textBody", false); background: Theme.token("chipBackground", false) }
                    RecordingWidgetLabeledControl { anchors.verticalCenter: parent.verticalCenter; symbol: "stop.fill"; title: "Stop"; foreground: "white"; background: root.red }
                }
            }
        }
    }
    ExplorationVariantCard {
        width: root.width
        number: 10
        title: qsTr("Wide control bar")
        rationale: "A roomier bar: animated record orb on the left, timer, waveform, and large circular pause / stop controls on the right. The most presence-forward layout."
        Backdrop {
            Shell {
                objectName: "widget10"
                padV: 12
                capsule: false
                radius: 26
                fill: root.dark
                Row {
                    spacing: 16
                    Item {
                        objectName: "recordOrb"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        ContinuousRectangle {
                            anchors.fill: parent
                            capsule: true
                            gradient: LinearGradient {
                                x1: 0; y1: 0; x2: 40; y2: 40
                                GradientStop { position: 0; color: Theme.velmoraBlue }
                                GradientStop { position: 1; color: FolderTileStyle.color("A78BFA") }
                            }
                        }
                        RecordingWidgetDot { anchors.centerIn: parent; size: 10 }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Text {
                            textFormat: Text.PlainText
                            text: qsTr("Recording")
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        Timer04 { font.pixelSize: 12; font.weight: Font.Normal; color: Qt.rgba(1, 1, 1, 0.7) }
                    }
                    RecordingWidgetWaveform { anchors.verticalCenter: parent.verticalCenter; column: false; color: "white" }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "pause.fill"; size: 40; background: Qt.rgba(1, 1, 1, 0.14) }
                    RecordingWidgetControl { anchors.verticalCenter: parent.verticalCenter; symbol: "stop.fill"; size: 44; background: root.red }
                }
            }
        }
    }
}

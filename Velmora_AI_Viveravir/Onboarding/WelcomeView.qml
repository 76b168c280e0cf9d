import QtQuick
import QtQuick.Shapes as S
import Velmora.Design
import Velmora.Onboarding

// The first onboarding page: an intro stage with the moving background and
// the hero title; five seconds later it settles into a panel on the right
// with the demo note, and the left column with "Get started" rises in.
Item {
    id: page
    objectName: "welcomePage"
    signal getStarted()
    // The intro has begun: the host plays the intro sound.
    signal introStarted()
    property bool reduceMotion: Theme.reduceMotion
    property bool settled: false
    property real cardHeight: 471
    property url termsURL: "https://velmora.app/terms"
    property url privacyURL: "https://velmora.app/privacy"

    readonly property real panelWidth: WelcomeLayout.panelWidth(width)
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software
    readonly property int settleDuration: reduceMotion ? 200 : 900
    readonly property int settleEasing: reduceMotion ? Easing.InOutQuad : Easing.OutCubic
    readonly property real columnWidth: settled ? width - panelWidth - 20 : width

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    Item {
        id: stage
        objectName: "welcomeStage"
        width: page.settled ? page.panelWidth : page.width
        height: page.settled ? page.height - 40 : page.height
        x: page.settled ? page.width - page.panelWidth - 20 : 0
        y: page.settled ? 20 : 0
        // A nearly critically damped spring; a short ease under reduced motion.
        Behavior on width { NumberAnimation { duration: page.settleDuration; easing.type: page.settleEasing } }
        Behavior on height { NumberAnimation { duration: page.settleDuration; easing.type: page.settleEasing } }
        Behavior on x { NumberAnimation { duration: page.settleDuration; easing.type: page.settleEasing } }
        Behavior on y { NumberAnimation { duration: page.settleDuration; easing.type: page.settleEasing } }

        // Kept in a layer, so that the demo's frames draw the background as
        // one picture instead of blurring its blobs again. Nothing in it is
        // sharp (the blobs are drawn at a quarter of their size and blurred),
        // so the picture is kept at half the resolution, a quarter of the
        // memory.
        Item {
            anchors.fill: parent
            layer.enabled: page.effects
            layer.smooth: true
            // A size in whole pixels; the lint of this Qt takes Qt.size() for a QSizeF.
            layer.textureSize: Qt.size(Math.ceil(width / 2), Math.ceil(height / 2)) // qmllint disable type
            Rectangle { anchors.fill: parent; color: Theme.dark ? "#0A1020" : "#FFFFFF" }
            WelcomeBackgroundShapes { anchors.fill: parent; palette: WelcomeBackgroundShapes.Adaptive }
        }
        // Rounded once settled: the page's ground drawn over the corners.
        Repeater {
            model: page.settled && page.effects ? 4 : 0
            SVGShape {
                required property int index
                readonly property real side: 28
                x: index % 2 === 0 ? 0 : parent.width - side
                y: index < 2 ? 0 : parent.height - side
                width: side
                height: side
                // The top left corner, turned for the others.
                rotation: [0, 90, 270, 180][index]
                pathData: "M0 0 L1 0 C0.447715 0 0 0.447715 0 1 Z"
                viewBox: Qt.size(1, 1)
                fitMode: SVGPath.Stretch
                fillColor: Theme.appBackground
            }
        }
        // Over the rounded layer, not in it: the demo's frames then redraw
        // the card alone, while the background's layer stays as it was.
        Loader {
            id: cardStage
            anchors.fill: parent
            clip: true
            active: page.settled
            sourceComponent: cardStageComponent
        }
    }

    // Gone once faded out: its glass and shadow layers are large.
    Loader {
        anchors.centerIn: parent
        opacity: page.settled ? 0 : 1
        scale: page.settled ? 0.96 : 1
        active: opacity > 0
        visible: active
        Behavior on opacity { NumberAnimation { duration: page.reduceMotion ? 200 : 700; easing.type: Easing.InOutQuad } }
        Behavior on scale { NumberAnimation { duration: page.reduceMotion ? 200 : 700 } }
        sourceComponent: WelcomeHeroTitle {}
    }

    Item {
        id: left
        width: page.columnWidth
        height: page.height
        opacity: page.settled ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: page.reduceMotion ? 200 : 800; easing.type: Easing.OutCubic } }
        transform: Translate {
            y: page.settled ? 0 : 16
            Behavior on y { NumberAnimation { duration: page.reduceMotion ? 200 : 800; easing.type: Easing.OutCubic } }
        }

        Column {
            width: parent.width - 80
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: 28
            Column {
                width: parent.width
                spacing: 16
                Text {
                    width: parent.width
                    text: qsTr("Record the meeting.") + "\n" + qsTr("Keep the privacy.")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font: AppFonts.font(Font.Medium, 52, -1.4)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 36
                    lineHeight: 1.0
                    color: Theme.textPrimary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(440, parent.width)
                    text: qsTr("Transcription and AI summaries, all on your computer.")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 17
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 17 * 0.8
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                }
            }
            PillButton {
                objectName: "getStarted"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Get started")
                variant: PillButton.Primary
                size: PillButton.Large
                onClicked: page.getStarted()
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(400, parent.width)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                font.pixelSize: 14
                font.letterSpacing: -0.14
                lineHeight: 1.15
                color: Theme.textMuted
                linkColor: Theme.velmoraBlue
                text: qsTr("By continuing you agree to our %1 and %2.")
                      .arg("<a href=\"" + page.termsURL + "\">" + qsTr("terms") + "</a>")
                      .arg("<a href=\"" + page.privacyURL + "\">" + qsTr("privacy policy") + "</a>")
                onLinkActivated: link => Qt.openUrlExternally(link)
                HoverHandler { cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
    }

    // A Loader cannot build a bound component on this Qt, so this file is not
    // bound, and the lint cannot follow the page's ids into the stage.
    // qmllint disable unqualified
    Component {
        id: cardStageComponent
        Item {
            id: cardStageItem
            readonly property real s: WelcomeLayout.cardScale(width, height, page.cardHeight)
            Item {
                opacity: 0.6
                anchors.centerIn: parent
                width: 1; height: 1
                Rectangle { width: 624; height: 624; radius: 312; x: -312; y: -312 - 9; color: "transparent"; border.width: 1.6; border.color: Qt.rgba(1, 1, 1, 0.1) }
                Rectangle { width: 780; height: 780; radius: 390; x: -390 - 11; y: -390 - 20; color: "transparent"; border.width: 1.6; border.color: Qt.rgba(1, 1, 1, 0.055) }
                Rectangle { width: 333; height: 86; radius: 18.5; x: -166.5 - 345; y: -43 + 200; color: "transparent"; border.width: 2.3; border.color: Qt.rgba(1, 1, 1, 0.04) }
                Rectangle { width: 333; height: 86; radius: 18.5; x: -166.5 + 345; y: -43 + 200; color: "transparent"; border.width: 2.3; border.color: Qt.rgba(1, 1, 1, 0.04) }
            }
            Item {
                id: frosted
                anchors.centerIn: parent
                width: 590
                height: demo.implicitHeight + 30
                scale: cardStageItem.s
                onHeightChanged: if (height > 1) page.cardHeight = height
                ContinuousRectangle {
                    anchors.fill: parent
                    radius: 36
                    gradient: S.LinearGradient {
                        x1: 0; y1: 0; x2: 0; y2: frosted.height
                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, Theme.dark ? 0.06 : 0.23) }
                        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, Theme.dark ? 0.16 : 0.75) }
                    }
                    borderColor: Qt.rgba(1, 1, 1, Theme.dark ? 0.2 : 0.9)
                    borderWidth: 2
                }
                SummaryCardView {
                    id: demo
                    x: 15
                    y: 15
                    width: 560
                    // Plays again each time the window comes back, for as
                    // long as the page moves; then it holds its frame.
                    animated: !page.reduceMotion && page.Window.visibility !== Window.Hidden
                              && page.Window.visibility !== Window.Minimized
                    held: !motion.running
                }
            }
        }
    }
    // qmllint enable unqualified

    // The page moves for a while each time its window is shown (the intro,
    // then the demo note's first steps), then holds still: each of its
    // frames redraws the whole window, which a software renderer pays for
    // with most of a core, and a page left alone should cost nothing.
    MotionBudget {
        id: motion
        duration: WelcomeLayout.motionDuration()
        active: !page.reduceMotion && page.visible && page.Window.visibility !== Window.Hidden
                && page.Window.visibility !== Window.Minimized
    }

    Timer {
        id: settleTimer
        interval: 5000
        onTriggered: page.settled = true
    }
    Component.onCompleted: {
        if (reduceMotion) {
            settled = true
            return
        }
        page.introStarted()
        settleTimer.start()
    }
}

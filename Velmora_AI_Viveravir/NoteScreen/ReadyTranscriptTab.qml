import QtQuick
import QtQuick.Controls.Basic
import Velmora.NoteScreen
import Velmora.Design

// The Transcript tab of a finished note: a search field over the lines.
// Up to 40 lines lie in one column that the page scrolls; more get a list
// of their own that opens at the latest line, with a header that slides
// away while the reader scrolls back and a button to jump to the end.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Item {
    id: tab
    objectName: "readyTranscriptTab"
    required property NotePageModel page
    readonly property alias model: tabModel
    readonly property bool ownScroll: tabModel.usesOwnScroll
    signal leave()

    implicitHeight: ownScroll ? 0 : plain.implicitHeight

    ReadyTranscriptTabModel {
        id: tabModel
        page: tab.page
        source: tab.page.transcriptRows
    }
    Component.onCompleted: {
        tabModel.appear()
        if (tab.page.focusTranscriptSearch)
            focusSearch()
    }
    Connections {
        target: tab.page
        function onFocusTranscriptSearchChanged() { if (tab.page.focusTranscriptSearch) tab.focusSearch() }
    }
    function focusSearch() {
        const f = ownScroll ? scrolling.header : plain.header
        f.input.forceActiveFocus()
        tab.page.focusTranscriptSearch = false
    }

    component NoMatch: Text {
        width: parent ? parent.width : 0
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        // qmllint disable unqualified
        text: tabModel.noMatchText
        // qmllint enable unqualified
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.textMuted
    }

    // Up to 40 lines.
    Column {
        id: plain
        objectName: "readyTranscriptPlain"
        readonly property alias header: plainHeader
        visible: !tab.ownScroll
        x: 24
        width: tab.width - 48
        topPadding: 14
        bottomPadding: 24
        TranscriptSearchField {
            id: plainHeader
            width: parent.width
            tab: tabModel
            onLeave: tab.leave()
        }
        Item { width: 1; height: 10 }
        NoMatch { visible: tabModel.matches.count === 0 }
        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: tab.ownScroll ? null : tabModel.matches
                delegate: TranscriptBubbleRow {
                    required property var model
                    // qmllint disable unqualified
                    width: plain.width
                    timeTopPadding: 8
                    time: model.time
                    text: model.text
                    richText: tabModel.query.trim() !== "" ? tabModel.markup(model.text) : ""
                    // qmllint enable unqualified
                    isMe: model.isMe
                }
            }
        }
    }

    // More than 40 lines.
    Item {
        id: scrolling
        readonly property alias header: scrollHeader
        visible: tab.ownScroll
        anchors.fill: parent
        clip: true
        ListView {
            id: list
            objectName: "readyTranscriptList"
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Transcript")
            anchors.fill: parent
            model: tab.ownScroll ? tabModel.matches : null
            spacing: 12
            topMargin: 54
            bottomMargin: 64
            boundsBehavior: Flickable.StopAtBounds
            delegate: TranscriptBubbleRow {
                required property var model
                x: 24
                // qmllint disable unqualified
                width: list.width - 48
                timeTopPadding: 8
                time: model.time
                text: model.text
                richText: tabModel.query.trim() !== "" ? tabModel.markup(model.text) : ""
                isMe: model.isMe
            }
            footer: Item { width: list.width; height: tabModel.matches.count === 0 ? noMatch.height : 1; NoMatch { id: noMatch; visible: tabModel.matches.count === 0 } }
            // qmllint enable unqualified
            function distanceToEnd() { return Math.max(0, contentHeight + bottomMargin - height - contentY) }
            onContentYChanged: tabModel.reportDistance(distanceToEnd())
            onContentHeightChanged: tabModel.reportDistance(distanceToEnd())
            // The lint of this Qt takes Qt.callLater for a property.
            Component.onCompleted: Qt.callLater(() => list.positionViewAtEnd()) // qmllint disable type
            NumberAnimation { id: jumpAnimation; target: list; property: "contentY"; duration: 300; easing.type: Easing.InOutQuad }
            function jumpToEnd() {
                jumpAnimation.to = Math.max(-topMargin, contentHeight + bottomMargin - height)
                jumpAnimation.restart()
            }
        }
        // The bottom fade.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 64
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(Theme.controlSurface.r, Theme.controlSurface.g, Theme.controlSurface.b, 0) }
                GradientStop { position: 1; color: Theme.controlSurface }
            }
        }
        // The header on its scrim.
        Item {
            objectName: "readyTranscriptHeader"
            width: parent.width
            height: 54 + 46
            y: tabModel.headerVisible ? 0 : -27
            opacity: tabModel.headerVisible ? 1 : 0
            enabled: tabModel.headerVisible
            Behavior on y { enabled: !Theme.reduceMotion; NumberAnimation { duration: tabModel.headerVisible ? 400 : 350; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1] } }
            Behavior on opacity { enabled: !Theme.reduceMotion; NumberAnimation { duration: tabModel.headerVisible ? 400 : 350; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1] } }
            Rectangle { width: parent.width; height: 54; color: Theme.controlSurface }
            Rectangle {
                y: 54
                width: parent.width
                height: 46
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.controlSurface }
                    GradientStop { position: 1; color: Qt.rgba(Theme.controlSurface.r, Theme.controlSurface.g, Theme.controlSurface.b, 0) }
                }
            }
            TranscriptSearchField {
                id: scrollHeader
                x: 24
                y: 14
                width: parent.width - 48
                tab: tabModel
                onLeave: tab.leave()
            }
        }
        // Jump to the latest line.
        Rectangle {
            objectName: "jumpToLatest"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            width: 30
            height: 30
            radius: 15
            color: Theme.controlSurface
            border.width: 1
            border.color: Theme.cardBorder
            visible: opacity > 0
            opacity: tabModel.showJumpToBottom ? 1 : 0
            scale: tabModel.showJumpToBottom ? 1 : 0.85
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Jump to latest")
            Accessible.onPressAction: list.jumpToEnd()
            Icon { anchors.centerIn: parent; name: "arrow.down"; size: 12; color: Theme.textSecondary }
            PointingHandHover { id: jumpHover }
            TapHandler { onTapped: list.jumpToEnd() }
            ToolTip.visible: jumpHover.hovered
            ToolTip.text: qsTr("Jump to the latest line")
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Velmora.MeetingDetection
import Velmora.Design

// The meeting-detected card in its floating panel: 64 high, as wide as the
// controller says (400 in the application), with a 40-point transparent
// margin for its shadow. Every decision is the view state's.
Item {
    id: root
    required property MeetingDetectedBannerViewState model
    // Controls' tips in the design's dark tip, on every appearance.
    palette.toolTipBase: Theme.toolTipFill
    palette.toolTipText: Theme.toolTipText
    // The clock the countdown bar reads; tests pin it.
    property var now: function() { return Date.now() }
    property real dragOffset: 0
    property real pulseOpacity: 0.55

    // The model may come a moment after the view (it is bound, not set).
    readonly property real cardWidth: root.model ? root.model.cardWidth : 400
    width: root.cardWidth + 80
    height: 144
    // What the window is cut to without a compositor: the card, where it is.
    readonly property rect shownArea: Qt.rect(card.x, card.y, card.width, card.height)
    readonly property real shownRadius: 14

    ShadowLayer {
        source: cardShape
        x: card.x
        y: card.y
        color: Qt.rgba(0, 0, 0, 0.18)
        blur: 22
        offsetY: 10
        opacity: card.opacity
    }

    // Stays where the card rests while the card follows the pointer, so the
    // drag is measured against the screen, not against the moving card.
    Item {
        id: dragSurface
        objectName: "dragSurface"
        x: 40
        y: 40
        width: root.cardWidth
        height: 64
        DragHandler {
            id: drag
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            dragThreshold: 8
            onTranslationChanged: if (active) root.dragOffset = root.model.dragOffsetFor(translation.x)
            onActiveChanged: {
                if (active)
                    return
                if (root.model.dismissesOnRelease(root.dragOffset))
                    root.model.releaseDrag(root.dragOffset)
                else
                    springBack.start()
            }
        }
    }

    Item {
        id: card
        objectName: "bannerCard"
        x: 40 + root.dragOffset
        y: 40
        width: root.cardWidth
        height: 64
        opacity: root.model.opacityFor(root.dragOffset)

        Accessible.role: Accessible.Grouping
        Accessible.name: root.model.accessibleName

        ContinuousRectangle {
            id: cardShape
            anchors.fill: parent
            radius: 14
            color: Theme.appBackground
        }

        Row {
            id: row
            objectName: "bannerRow"
            width: parent.width
            height: 64

            Item {
                id: leading
                width: (root.model && root.model.showsProviderIcon ? 14 : 10) + 22
                height: 64
                MeetingProviderIcon {
                    objectName: "providerIcon"
                    visible: root.model.showsProviderIcon
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    provider: root.model.provider
                }
                Item {
                    id: closeButton
                    objectName: "closeButton"
                    visible: !root.model.showsProviderIcon
                    x: 10
                    width: 22
                    height: 22
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Dismiss")
                    Rectangle {
                        anchors.fill: parent
                        radius: 11
                        color: closeHover.hovered ? Theme.chipBackground : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
                    }
                    Icon {
                        anchors.centerIn: parent
                        name: "xmark"
                        size: 10
                        lineWidth: 2.5
                        color: closeHover.hovered ? Theme.textPrimary : Theme.textMuted
                    }
                    PointingHandHover { id: closeHover }
                    TapHandler { onTapped: root.model.snooze() }
                }
            }

            Column {
                id: texts
                objectName: "bannerTexts"
                readonly property real leadingPad: root.model && root.model.showsProviderIcon ? 12 : 8
                width: row.width - leading.width - divider.width - control.width
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: leadingPad
                rightPadding: 12
                spacing: 2
                Text {
                    id: titleText
                    objectName: "bannerTitle"
                    width: texts.width - texts.leftPadding - texts.rightPadding
                    text: root.model.title
                    textFormat: Text.PlainText
                    font.family: Theme.brandFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    ToolTip.visible: titleHover.hovered && titleText.truncated
                    ToolTip.text: root.model.title
                    HoverHandler { id: titleHover }
                }
                Text {
                    objectName: "bannerSubtitle"
                    width: titleText.width
                    text: root.model.subtitle
                    textFormat: Text.PlainText
                    font.family: Theme.brandFamily
                    font.pixelSize: 11
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Item {
                id: divider
                objectName: "bannerDivider"
                visible: !root.model.showsProviderIcon
                width: visible ? 1 : 0
                height: 64
                Rectangle {
                    y: 12
                    width: 1
                    height: 40
                    color: Theme.dashedBorder
                    opacity: root.pulseOpacity
                }
            }

            Item {
                id: control
                width: root.model && root.model.hasMeetingURL ? split.width + 10 : newNote.width + 28
                height: 64

                // "New note" (no link).
                Rectangle {
                    id: newNote
                    objectName: "newNoteButton"
                    visible: !root.model.hasMeetingURL
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: newNoteRow.width + 28
                    height: newNoteRow.height + 16
                    radius: height / 2
                    color: newNoteHover.hovered && !root.model.isStarting ? Theme.velmoraBlueHover : Theme.velmoraBlue
                    Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
                    Accessible.role: Accessible.Button
                    Accessible.name: root.model.takeNoteAccessibleName
                    Row {
                        id: newNoteRow
                        anchors.centerIn: parent
                        spacing: 8
                        InlineSpinner {
                            visible: root.model.isStarting
                            color: "#FFFFFF"
                            size: 12
                            lineWidth: 1.6
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        VelmoraSymbol {
                            visible: !root.model.isStarting
                            tint: "#FFFFFF"
                            width: 10
                            height: 14
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "newNoteText"
                            text: root.model.takeNoteText
                            textFormat: Text.PlainText
                            font.family: Theme.brandFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "#FFFFFF"
                        }
                    }
                    PointingHandHover { id: newNoteHover; changesCursor: !root.model.isStarting }
                    TapHandler { onTapped: root.model.takeNote() }
                }

                // "Join & take notes" with its menu (a link).
                Item {
                    id: split
                    objectName: "splitButton"
                    visible: root.model.hasMeetingURL
                    anchors.verticalCenter: parent.verticalCenter
                    width: mainHalf.width + 1 + chevron.width
                    height: mainHalf.height
                    ContinuousRectangle {
                        anchors.fill: parent
                        capsule: true
                        color: Theme.velmoraBlue
                    }
                    Rectangle {
                        id: mainHalf
                        objectName: "joinButton"
                        width: joinRow.width + 23
                        height: joinRow.height + 18
                        radius: height / 2
                        color: joinHover.hovered && !root.model.isStarting ? Theme.velmoraBlueHover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
                        Accessible.role: Accessible.Button
                        Accessible.name: root.model.takeNoteAccessibleName
                        Row {
                            id: joinRow
                            x: 13
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            InlineSpinner {
                                visible: root.model.isStarting
                                color: "#FFFFFF"
                                size: 12
                                lineWidth: 1.6
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            VelmoraSymbol {
                                visible: !root.model.isStarting
                                tint: "#FFFFFF"
                                width: 9
                                height: 13
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                objectName: "joinText"
                                text: root.model.takeNoteText
                                textFormat: Text.PlainText
                                font.family: Theme.brandFamily
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: "#FFFFFF"
                            }
                        }
                        PointingHandHover { id: joinHover; changesCursor: !root.model.isStarting }
                        TapHandler { onTapped: root.model.takeNote() }
                    }
                    Rectangle {
                        x: mainHalf.width
                        y: 8
                        width: 1
                        height: split.height - 16
                        color: Qt.rgba(1, 1, 1, 0.3)
                    }
                    Rectangle {
                        id: chevron
                        objectName: "menuButton"
                        x: mainHalf.width + 1
                        width: 30
                        height: split.height
                        radius: height / 2
                        color: chevronHover.hovered ? Theme.velmoraBlueHover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
                        Icon {
                            anchors.centerIn: parent
                            name: "chevron.down"
                            size: 10
                            lineWidth: 2.5
                            color: "#FFFFFF"
                        }
                        PointingHandHover { id: chevronHover }
                        TapHandler { onTapped: menuRoom.open() }
                    }
                    // The panel grows while the menu is open.
                    BannerPopupRoom {
                        id: menuRoom
                        popup: menu
                        anchor: chevron
                        gap: 4
                    }
                    Menu {
                        id: menu
                        objectName: "bannerMenu"
                        MenuItem { text: qsTr("Join meeting"); onTriggered: root.model.joinMeetingOnly() }
                        MenuItem { text: qsTr("Take note"); onTriggered: root.model.takeNoteOnly() }
                        MenuSeparator {}
                        MenuItem { text: qsTr("Notification settings"); onTriggered: root.model.notificationSettings() }
                        MenuItem { text: qsTr("Dismiss"); onTriggered: root.model.snooze() }
                    }
                }
            }
        }

        // The countdown bar along the bottom edge.
        // A strip of a card-shaped fill, so the bar follows the lower corners.
        Item {
            id: bar
            objectName: "countdownBar"
            visible: root.model.autoDismissSeconds > 0
            property real fraction: 1
            y: parent.height - 4
            height: 4
            width: parent.width * fraction
            clip: true
            Rectangle {
                y: -(card.height - 4)
                width: card.width
                height: card.height
                radius: 14
                color: Theme.velmoraBlue
            }
        }
        Timer {
            interval: 33
            repeat: true
            running: bar.visible && root.visible && root.Window.window !== null && root.Window.window.visible
            triggeredOnStart: true
            // `now` is a function held in a property (tests replace it), which this lint cannot type.
            onTriggered: bar.fraction = root.model.countdownFraction(root.now()) // qmllint disable type
        }

        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            borderColor: Theme.cardBorder
            borderWidth: 1
        }

        NumberAnimation {
            id: springBack
            target: root
            property: "dragOffset"
            to: 0
            duration: 320
            easing.type: Easing.OutBack
        }
    }

    // Only while the banner's window is on screen: a hidden panel must not tick.
    SequentialAnimation {
        running: !Theme.reduceMotion && root.visible && root.Window.window !== null && root.Window.window.visible
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "pulseOpacity"; to: 0.95; duration: 1200; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "pulseOpacity"; to: 0.55; duration: 1200; easing.type: Easing.InOutQuad }
    }

    Keys.onReturnPressed: root.model.takeNote()
}

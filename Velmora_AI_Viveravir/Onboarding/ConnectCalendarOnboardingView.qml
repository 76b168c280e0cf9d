import QtQuick
import Velmora.Design
import Velmora.Onboarding

// The offer to connect a calendar: a preview of event cards, Connect and
// Skip. Both end the page through `continued`; Connect once an account is
// added, else the page stays and says why.
Rectangle {
    id: page
    objectName: "connectCalendarPage"
    required property CalendarConnection calendar
    // The calendar service's badge, from the calendar module.
    property Component badge: null
    signal continued()

    readonly property color cardFill: Theme.dark ? "#232326" : "#FFFFFF"
    readonly property alias model: calendarModel

    color: Theme.appBackground

    ConnectCalendarPageModel {
        id: calendarModel
        calendar: page.calendar
        onContinued: page.continued()
    }

    Column {
        id: column
        width: parent.width - 64
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(24, (parent.height - implicitHeight) / 2)
        spacing: 0

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            sourceComponent: page.badge
            onLoaded: item.size = 60
        }
        Item { width: 1; height: 18 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Connect your calendar")
            textFormat: Text.PlainText
            font: AppFonts.font(Font.Medium, 28)
            color: Theme.textPrimary
        }
        Item { width: 1; height: 8 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(440, column.width)
            text: qsTr("See your next 7 days right in Velmora and start a note for any meeting in one tap. You can connect now or anytime later.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: Theme.textSecondary
        }
        Item { width: 1; height: 44 }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            EventCard { accent: "#93C5FD"; shift: -40; fill: page.cardFill }
            EventCard { accent: Theme.tagDesign; shift: 48; fill: page.cardFill }
            EventCard { accent: Theme.tagAccounting; shift: -20; fill: page.cardFill }
        }
        Item { width: 1; height: 44 }
        PillButton {
            objectName: "connectCalendar"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: PillButton.Primary
            size: PillButton.Large
            enabled: !calendarModel.busy
            text: calendarModel.connecting ? qsTr("Connecting…") : qsTr("Connect Google Calendar")
            onClicked: calendarModel.connectCalendar()
            InlineSpinner {
                visible: calendarModel.connecting
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                color: "white"
                size: 14
                lineWidth: 1.6
            }
        }
        Item { width: 1; height: 14; visible: connectError.visible }
        Text {
            id: connectError
            objectName: "connectCalendarError"
            visible: calendarModel.error.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(440, column.width)
            text: calendarModel.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: Theme.textSecondary
        }
        Item { width: 1; height: 22 }
        Text {
            objectName: "skipCalendar"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Skip for now")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.textSecondary
            opacity: calendarModel.busy ? 0.4 : 1
            TapHandler {
                enabled: !calendarModel.busy
                onTapped: calendarModel.skip()
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor; enabled: !calendarModel.busy }
        }
        Item { width: 1; height: 16 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("You can add or remove it anytime in Settings → Calendar.")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }

    component SkeletonBar: Rectangle {
        id: bar
        property bool pulse: !Theme.reduceMotion
        radius: 4
        color: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.16)
        SequentialAnimation on opacity {
            running: bar.pulse
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.55; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.55; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        }
    }

    component EventCard: Item {
        id: card
        property color accent
        property color fill
        property real shift: 0
        width: 360
        height: 58
        transform: Translate { x: card.shift }

        ShadowLayer {
            source: cardShape
            color: Qt.rgba(0, 0, 0, 0.07)
            blur: 16
            offsetY: 8
        }
        ContinuousRectangle {
            id: cardShape
            anchors.fill: parent
            radius: 14
            color: card.fill
            borderColor: Qt.rgba(Theme.cardBorder.r, Theme.cardBorder.g, Theme.cardBorder.b, 0.5)
            borderWidth: 1
        }
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle { width: 3.5; height: 30; radius: 2; color: card.accent; anchors.verticalCenter: parent.verticalCenter }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 9
                SkeletonBar { width: 0.62 * 360; height: 9 }
                SkeletonBar { width: 0.42 * 360; height: 8 }
            }
        }
    }
}

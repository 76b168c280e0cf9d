pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Calendar
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Six directions for the onboarding step that asks to connect a calendar,
// each a whole 620 by 500 screen drawn still, on a backdrop that follows the
// appearance. Every button in them does nothing.
Column {
    id: root
    objectName: "connectCalendarOnboardingExplorations"
    spacing: 18

    readonly property color eventBlue: Qt.rgba(147 / 255, 197 / 255, 253 / 255, 1)
    readonly property color cardSurface: Theme.adaptive(0xFFFFFF, 0x232326, 1, Theme.dark)
    readonly property color pillGreen: FolderTileStyle.color("1FA98A")

    component Card: ExplorationVariantCard {
        width: root.width
        numbered: false
    }
    // The direction centred, 20 from every edge, nothing cut at the edge.
    component Backdrop: Item {
        id: backdrop
        default property alias direction: holder.data
        objectName: "onboardingBackdrop"
        width: parent ? parent.width : 0
        height: holder.childrenRect.height + 40
        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.adaptive(0xE9EDF3, 0x101012, 1, Theme.dark)
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item {
            id: holder
            y: 20
            x: (backdrop.width - childrenRect.width) / 2
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    // The screen: exactly 620 by 500, its content cut to the rounded frame,
    // a hairline and a soft shadow 8 down.
    component Shell: Item {
        id: shell
        property color fill: Theme.appBackground
        property alias surfaceGradient: surface.gradient
        property color borderColor: Theme.cardBorder
        property color shadowColor: Qt.rgba(0, 0, 0, 0.08)
        default property alias content: holder.data
        objectName: "onboardingDirection"
        width: 620
        height: 500
        ShadowLayer { source: surface; color: shell.shadowColor; blur: 18; offsetY: 8 }
        ContinuousRectangle { id: surface; anchors.fill: parent; radius: 18; color: shell.fill }
        Item { id: holder; anchors.fill: parent; clip: true }
        ContinuousRectangle { anchors.fill: parent; radius: 18; borderColor: shell.borderColor; borderWidth: 1 }
    }
    component Headline: Text {
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.brandFamily
        font.weight: Font.Medium
        font.pixelSize: 26
        color: Theme.textPrimary
    }
    component Subtitle: Text {
        property real maximumWidth: 360
        width: Math.min(implicitWidth, maximumWidth)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        color: Theme.textSecondary
    }
    component Skip: Text {
        objectName: "skipForNow"
        textFormat: Text.PlainText
        text: qsTr("Skip for now")
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Theme.textSecondary
    }
    component ConnectButton: KitPillButton {
        variant: PillButton.Primary
        size: PillButton.Large
        text: qsTr("Connect Google Calendar")
    }
    component Gap: Item {
        width: 1
    }
    component Bar: ContinuousRectangle {
        radius: 4
        color: {
            const muted = Theme.textMuted
            return Qt.rgba(muted.r, muted.g, muted.b, 0.16)
        }
    }
    // The column of four directions: hero, headline, subtitle, the button and
    // "Skip for now", centred by two gaps of at least `top` and `bottom`.
    component CentredColumn: Item {
        id: centred
        property real topGap
        property real bottomGap
        default property alias content: column.data
        anchors.fill: parent
        readonly property var gaps: ExplorationGallery.spacerLengths(centred.height - column.height, [centred.topGap, centred.bottomGap])
        Column {
            id: column
            objectName: "centredColumn"
            width: parent.width
            y: centred.gaps[0]
        }
    }
    // One event of the floating pile or the staggered stack: an accent bar
    // and two grey lines on a card of the given width.
    component EventCard: Item {
        id: event
        property color accent
        property real firstBar: 0.62
        property real secondBar: 0.40
        property real borderOpacity: 0.7
        property real shadowOpacity: 0.12
        property real shadowBlur: 14
        property real shadowY: 8
        objectName: "eventCard"
        height: 28 + 24
        ShadowLayer { source: eventSurface; color: Qt.rgba(0, 0, 0, event.shadowOpacity); blur: event.shadowBlur; offsetY: event.shadowY }
        ContinuousRectangle {
            id: eventSurface
            anchors.fill: parent
            radius: 12
            color: root.cardSurface
            borderColor: Qt.rgba(Theme.cardBorder.r, Theme.cardBorder.g, Theme.cardBorder.b, event.borderOpacity)
            borderWidth: 1
        }
        Row {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            ContinuousRectangle { width: 3; height: 28; radius: 2; color: event.accent }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Bar { width: event.firstBar * event.width; height: 8 }
                Bar { width: event.secondBar * event.width; height: 7 }
            }
        }
    }

    // ---- 1. Split ----
    component CalOnbSplit: Shell {
        Item {
            objectName: "pitchPane"
            width: 290 + 72
            height: 500
            Column {
                id: pitch
                x: 36
                y: 36
                width: 290
                GoogleCalendarBadge { size: 40 }
                Gap { height: 22 }
                Text {
                    objectName: "splitHeadline"
                    textFormat: Text.PlainText
                    text: qsTr("Connect your\ncalendar")
                    lineHeightMode: Text.FixedHeight
                    lineHeight: splitMetrics.lineSpacing + 2
                    font.family: Theme.brandFamily
                    font.weight: Font.Medium
                    font.pixelSize: 30
                    color: Theme.textPrimary
                    FontMetrics { id: splitMetrics; font.family: Theme.brandFamily; font.weight: Font.Medium; font.pixelSize: 30 }
                }
                Gap { height: 12 }
                Text {
                    width: 230
                    textFormat: Text.PlainText
                    text: qsTr("Your next 7 days, right in Velmora. Start a note for any meeting in one tap.")
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.textSecondary
                }
            }
            // The button and "Skip for now" at the pane's foot.
            Column {
                x: 36
                y: 500 - 36 - height
                spacing: 14
                KitPillButton { variant: PillButton.Primary; size: PillButton.Medium; text: qsTr("Connect Google Calendar") }
                Skip {}
            }
        }
        Item {
            objectName: "agendaPane"
            x: 290 + 72
            width: 620 - x
            height: 500
            // The frame's own corners on the right.
            Item {
                anchors.fill: parent
                clip: true
                ContinuousRectangle { x: -18; width: parent.width + 18; height: parent.height; radius: 18; color: Theme.brandTint }
            }
            Column {
                x: 26
                y: 26
                width: parent.width - 52
                spacing: 12
                Item {
                    width: parent.width
                    height: Math.max(weekTitle.height, weekNote.height)
                    Text {
                        id: weekTitle
                        textFormat: Text.PlainText
                        text: qsTr("This week")
                        font.family: Theme.brandFamily
                        font.weight: Font.Medium
                        font.pixelSize: 14
                        color: Theme.textPrimary
                    }
                    Text {
                        id: weekNote
                        anchors.right: parent.right
                        anchors.verticalCenter: weekTitle.verticalCenter
                        textFormat: Text.PlainText
                        text: qsTr("Next 7 days")
                        font.pixelSize: 11
                        color: Theme.textMuted
                    }
                }
                Repeater {
                    model: [[root.eventBlue, true, 150, 80], [Theme.tagDesign, true, 190, 70],
                            [Theme.tagAccounting, false, 120, 90], [root.eventBlue, false, 165, 60]]
                    Item {
                        id: agendaRow
                        required property var modelData
                        objectName: "agendaRow"
                        width: Math.max(parent.width, agendaLine.implicitWidth + 20)
                        height: agendaLine.implicitHeight + 20
                        ContinuousRectangle {
                            anchors.fill: parent
                            radius: 10
                            color: root.cardSurface
                            borderColor: Qt.rgba(Theme.cardBorder.r, Theme.cardBorder.g, Theme.cardBorder.b, 0.7)
                            borderWidth: 1
                        }
                        Row {
                            id: agendaLine
                            x: 10
                            y: 10
                            spacing: 10
                            ContinuousRectangle { width: 3; height: 26; radius: 2; color: agendaRow.modelData[0] }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 6
                                Bar { width: agendaRow.modelData[2]; height: 8 }
                                Row {
                                    spacing: 7
                                    Bar { anchors.verticalCenter: parent.verticalCenter; width: agendaRow.modelData[3]; height: 7 }
                                    ContinuousRectangle {
                                        objectName: "agendaPill"
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: agendaRow.modelData[1]
                                        width: 34
                                        height: 12
                                        radius: 4
                                        color: Qt.rgba(root.pillGreen.r, root.pillGreen.g, root.pillGreen.b, 0.18)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- 2. Week grid ----
    component DayColumn: Item {
        id: day
        property string label
        property bool isToday
        property var events: []
        objectName: "dayColumn"
        height: 120
        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            color: day.isToday ? Theme.brandTint : Theme.calendarCardBackground
            borderColor: day.isToday ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.3) : Theme.cardBorder
            borderWidth: 1
        }
        Column {
            x: 6
            y: 10
            width: day.width - 12
            spacing: 8
            Text {
                objectName: "dayLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: day.label
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: day.isToday ? Theme.velmoraBlue : Theme.textMuted
            }
            Column {
                width: parent.width
                spacing: 5
                Repeater {
                    // No events: one faint placeholder block (null).
                    model: day.events.length > 0 ? day.events : [null]
                    ContinuousRectangle {
                        id: block
                        required property var modelData
                        readonly property color tint: block.modelData === null ? Theme.textMuted : block.modelData
                        objectName: block.modelData === null ? "placeholderBlock" : "eventBlock"
                        width: parent.width
                        height: 22
                        radius: 5
                        color: Qt.rgba(block.tint.r, block.tint.g, block.tint.b, block.modelData === null ? 0.08 : 0.85)
                    }
                }
            }
        }
    }
    component CalOnbWeekGrid: Shell {
        id: weekGrid
        property var days: []
        CentredColumn {
            topGap: 28
            bottomGap: 28
            Row {
                objectName: "weekStrip"
                x: 28
                width: 620 - 56
                spacing: 8
                Repeater {
                    model: [[false, [root.eventBlue]], [true, [Theme.tagDesign, root.eventBlue]], [false, []],
                            [false, [Theme.tagAccounting]], [false, [Theme.tagDesign]], [false, []], [false, [root.eventBlue]]]
                    DayColumn {
                        id: dayColumn
                        required property var modelData
                        required property int index
                        width: (620 - 56 - 6 * 8) / 7
                        label: weekGrid.days.length > dayColumn.index ? weekGrid.days[dayColumn.index] : ""
                        isToday: dayColumn.modelData[0]
                        events: dayColumn.modelData[1]
                    }
                }
            }
            Gap { height: 30 }
            Headline { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Connect your calendar") }
            Gap { height: 8 }
            Subtitle { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Your week, in Velmora — start a note for any meeting in one tap.") }
            Gap { height: 24 }
            ConnectButton { anchors.horizontalCenter: parent.horizontalCenter }
            Gap { height: 14 }
            Skip { anchors.horizontalCenter: parent.horizontalCenter }
        }
    }

    // ---- 3. Benefits ----
    component CalOnbBenefits: Shell {
        CentredColumn {
            topGap: 30
            bottomGap: 30
            GoogleCalendarBadge { anchors.horizontalCenter: parent.horizontalCenter; size: 52 }
            Gap { height: 18 }
            Headline { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Connect your calendar") }
            Gap { height: 8 }
            Subtitle {
                anchors.horizontalCenter: parent.horizontalCenter
                maximumWidth: 380
                text: qsTr("See your schedule and capture every meeting — without leaving Velmora.")
            }
            Gap { height: 26 }
            Column {
                objectName: "benefitList"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                spacing: 12
                Repeater {
                    model: [["calendar", "Your week at a glance", "The next 7 days, right on your dashboard."],
                            ["bolt.fill", "Start a note in one tap", "Open any meeting straight into a recording."],
                            ["lock.fill", "Stays on your Mac", "Events are read on-device — nothing leaves."]]
                    Row {
                        id: benefit
                        required property var modelData
                        objectName: "benefitRow"
                        spacing: 12
                        Item {
                            objectName: "benefitTile"
                            width: 36
                            height: 36
                            ContinuousRectangle { anchors.fill: parent; radius: 9; color: Theme.brandTint }
                            NotePageSymbol {
                                anchors.centerIn: parent
                                name: benefit.modelData[0]
                                size: 15
                                weight: Font.DemiBold
                                color: Theme.velmoraBlue
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1
                            Text {
                                textFormat: Text.PlainText
                                text: benefit.modelData[1]
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Theme.textPrimary
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: benefit.modelData[2]
                                font.pixelSize: 12
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
            Gap { height: 26 }
            ConnectButton { anchors.horizontalCenter: parent.horizontalCenter }
            Gap { height: 12 }
            Skip { anchors.horizontalCenter: parent.horizontalCenter }
        }
    }

    // ---- 4. Floating cards ----
    component CalOnbFloating: Shell {
        CentredColumn {
            topGap: 30
            bottomGap: 28
            // Back to front; each turns about its centre and moves in the
            // drawing only.
            Item {
                objectName: "cardPile"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 180
                Repeater {
                    model: [[Theme.tagAccounting, 230, -7, -70, 40, 0.9], [Theme.tagDesign, 240, 6, 80, 24, 0.95],
                            [root.eventBlue, 250, 0, 0, -8, 1]]
                    EventCard {
                        id: pileCard
                        required property var modelData
                        accent: pileCard.modelData[0]
                        width: pileCard.modelData[1]
                        x: (250 - width) / 2
                        y: (180 - height) / 2
                        rotation: pileCard.modelData[2]
                        opacity: pileCard.modelData[5]
                        transform: Translate { x: pileCard.modelData[3]; y: pileCard.modelData[4] }
                    }
                }
                GoogleCalendarBadge {
                    objectName: "pileBadge"
                    size: 56
                    x: (250 - 56) / 2
                    y: (180 - 56) / 2
                    transform: Translate { y: -78 }
                }
            }
            Gap { height: 14 }
            Headline { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Connect your calendar") }
            Gap { height: 8 }
            Subtitle { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Your next 7 days, beautifully in reach — and one tap from a note.") }
            Gap { height: 24 }
            ConnectButton { anchors.horizontalCenter: parent.horizontalCenter }
            Gap { height: 12 }
            Skip { anchors.horizontalCenter: parent.horizontalCenter }
        }
    }

    // ---- 5. Dark premium ----
    component CalOnbDark: Shell {
        id: dark
        fill: "transparent"
        borderColor: Qt.rgba(1, 1, 1, 0.08)
        shadowColor: Qt.rgba(0, 0, 0, 0.25)
        surfaceGradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: 500
            GradientStop { position: 0; color: Qt.rgba(12 / 255, 17 / 255, 36 / 255, 1) }
            GradientStop { position: 1; color: Qt.rgba(22 / 255, 27 / 255, 51 / 255, 1) }
        }
        readonly property var gaps: ExplorationGallery.spacerLengths(500 - upper.height - lower.height, [36, 8, 34])
        Column {
            id: upper
            width: 620
            y: dark.gaps[0]
            Item {
                objectName: "glow"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 90
                height: 90
                Item {
                    id: glowSource
                    anchors.centerIn: parent
                    width: 150
                    height: 150
                    visible: false
                    Rectangle {
                        anchors.centerIn: parent
                        width: 90
                        height: 90
                        radius: 45
                        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.35)
                    }
                }
                BlurLayer { anchors.fill: glowSource; source: glowSource; radius: 30 }
                GoogleCalendarBadge { anchors.centerIn: parent; size: 58 }
            }
            Gap { height: 26 }
            Text {
                objectName: "darkHeadline"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: qsTr("Connect your\ncalendar")
                horizontalAlignment: Text.AlignHCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: darkMetrics.lineSpacing + 2
                font.family: Theme.brandFamily
                font.weight: Font.Medium
                font.pixelSize: 32
                color: "white"
                FontMetrics { id: darkMetrics; font.family: Theme.brandFamily; font.weight: Font.Medium; font.pixelSize: 32 }
            }
            Gap { height: 12 }
            Subtitle {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Your next 7 days, right in Velmora — one tap from a note.")
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Gap { height: 26 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Repeater {
                    model: [root.eventBlue, Theme.tagDesign, root.pillGreen]
                    Item {
                        id: chip
                        required property color modelData
                        objectName: "eventChip"
                        width: chipRow.implicitWidth + 20
                        height: chipRow.implicitHeight + 16
                        ContinuousRectangle { anchors.fill: parent; radius: 9; color: Qt.rgba(1, 1, 1, 0.06) }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 7
                            ContinuousRectangle { width: 3; height: 18; radius: 2; color: chip.modelData }
                            ContinuousRectangle { anchors.verticalCenter: parent.verticalCenter; width: 64; height: 8; radius: 4; color: Qt.rgba(1, 1, 1, 0.14) }
                        }
                    }
                }
            }
        }
        Column {
            id: lower
            width: 620
            y: upper.y + upper.height + dark.gaps[1]
            // A label drawn as a button; it takes no click.
            Item {
                objectName: "darkCallToAction"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 360
                height: ctaText.implicitHeight + 28
                ShadowLayer { source: ctaShape; color: Qt.rgba(59 / 255, 107 / 255, 240 / 255, 0.5); blur: 18; offsetY: 8 }
                ContinuousRectangle {
                    id: ctaShape
                    anchors.fill: parent
                    capsule: true
                    gradient: LinearGradient {
                        x1: 0; y1: 0; x2: ctaShape.width; y2: 0
                        GradientStop { position: 0; color: Qt.rgba(59 / 255, 107 / 255, 240 / 255, 1) }
                        GradientStop { position: 1; color: Qt.rgba(106 / 255, 92 / 255, 240 / 255, 1) }
                    }
                }
                Text {
                    id: ctaText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: qsTr("Connect Google Calendar")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            Gap { height: 14 }
            Skip { anchors.horizontalCenter: parent.horizontalCenter; color: Qt.rgba(1, 1, 1, 0.6) }
        }
    }

    // ---- 6. Staggered stack ----
    component CalOnbStacked: Shell {
        CentredColumn {
            topGap: 26
            bottomGap: 26
            GoogleCalendarBadge { anchors.horizontalCenter: parent.horizontalCenter; size: 48 }
            Gap { height: 30 }
            // Laid out 140 high; drawn at 78 % about its centre.
            Item {
                objectName: "cardStack"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 140
                Column {
                    objectName: "cardStackCards"
                    anchors.centerIn: parent
                    spacing: 10
                    scale: 0.78
                    Repeater {
                        model: [[root.eventBlue, -24], [Theme.tagDesign, 28], [Theme.tagAccounting, -10]]
                        EventCard {
                            id: stackCard
                            required property var modelData
                            accent: stackCard.modelData[0]
                            width: 200
                            firstBar: 0.60
                            secondBar: 0.42
                            borderOpacity: 0.6
                            shadowOpacity: 0.10
                            shadowBlur: 12
                            shadowY: 6
                            transform: Translate { x: stackCard.modelData[1] }
                        }
                    }
                }
            }
            Gap { height: 32 }
            Headline { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Connect your calendar") }
            Gap { height: 8 }
            Subtitle { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Your next 7 days, neatly stacked and one tap from a note.") }
            Gap { height: 24 }
            ConnectButton { anchors.horizontalCenter: parent.horizontalCenter }
            Gap { height: 12 }
            Skip { anchors.horizontalCenter: parent.horizontalCenter }
        }
    }

    Card {
        title: "1. Split — pitch + agenda"
        rationale: "Two-pane layout: the pitch + CTA on the left, a live week-agenda panel on the right. Confident and product-forward; great use of width."
        Backdrop { CalOnbSplit {} }
    }
    Card {
        title: "2. Week-grid hero"
        rationale: "A seven-day strip with event blocks as the hero — shows exactly what connecting unlocks before any words. Playful but precise."
        Backdrop { CalOnbWeekGrid { days: ["M", "T", "W", "T", "F", "S", "S"] } }
    }
    Card {
        title: "3. Benefit list"
        rationale: "Centered, with three benefit rows (at-a-glance week · one-tap notes · stays on your Mac). Clearest value story; reassures on privacy."
        Backdrop { CalOnbBenefits {} }
    }
    Card {
        title: "4. Floating cards"
        rationale: "The logo over a stack of softly-shadowed, slightly-rotated event cards — dimensional and premium without being loud."
        Backdrop { CalOnbFloating {} }
    }
    Card {
        title: "5. Dark premium"
        rationale: "A dark gradient surface with a glowing calendar, white editorial headline, and a gradient CTA. The most premium, brand-forward direction."
        Backdrop { CalOnbDark {} }
    }
    Card {
        title: "6. Staggered stack"
        rationale: "The floating-cards idea, calmed down: upright event cards in a clean vertical stagger with soft shadows. Quietly dimensional, very tidy."
        Backdrop { CalOnbStacked {} }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExploreDashboard

// Five treatments of the dashboard's upcoming-events card, Option A to E,
// each over the same three canned meetings. The page is still: only Option
// D's row of cards scrolls, and the join label, badges and chevron are drawn.
Column {
    id: root
    objectName: "upcomingEventsExplorations"
    spacing: 30

    component Label: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.textPrimary
    }
    component Title: Label {
        objectName: "ueEventTitle"
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    component Muted: Label {
        font.pixelSize: 12
        color: Theme.textMuted
    }
    component AccentBar: Rectangle {
        property real barWidth: 3
        property real barHeight: 24
        implicitWidth: barWidth
        implicitHeight: barHeight
        Layout.preferredWidth: barWidth
        Layout.preferredHeight: barHeight
        radius: 2
    }

    component Badge: UEMeetPill {
        property bool shown: true
        visible: shown
        Layout.minimumWidth: implicitWidth
    }
    component SectionLabel: Label {
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        color: Theme.textMuted
    }
    // A title, its caption and the preview no wider than 520 at the leading edge.
    component OptionBlock: Column {
        id: block
        property string title
        property string caption
        default property alias preview: previewSlot.data
        width: root.width
        spacing: 8
        Label {
            objectName: "optionTitle"
            width: block.width
            text: block.title
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "optionCaption"
            width: block.width
            text: block.caption
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Item {
            objectName: "optionPreview"
            width: Math.min(520, block.width)
            height: previewSlot.childrenRect.height + 4
            Item {
                id: previewSlot
                y: 4
                width: parent.width
                height: childrenRect.height
            }
        }
    }

    // A: one flow down a time gutter and a dotted rail.
    component TimelineRailVariant: UECard {
        id: timeline
        property var events: UpcomingEventsSamples.events
        objectName: "timelineRailVariant"
        UEHeader {}
        Column {
            width: parent.width
            Repeater {
                model: timeline.events
                Item {
                    id: railRow
                    required property var modelData
                    required property int index
                    readonly property bool last: index === timeline.events.length - 1
                    objectName: "timelineRow"
                    width: parent.width
                    height: Math.max(railText.height, 10)
                    Label {
                        objectName: "timelineGutter"
                        width: 60
                        topPadding: 1
                        horizontalAlignment: Text.AlignRight
                        text: railRow.modelData.start
                        font.pixelSize: 11
                        color: Theme.textMuted
                    }
                    Rectangle {
                        objectName: "timelineDot"
                        x: 72
                        width: 9
                        height: 9
                        radius: 4.5
                        color: railRow.modelData.rail
                    }
                    Rectangle {
                        objectName: "timelineConnector"
                        visible: !railRow.last
                        x: 72 + 3.75
                        y: 9
                        width: 1.5
                        height: railRow.height - 9
                        color: Theme.dashedBorder
                    }
                    Column {
                        id: railText
                        x: 93
                        width: railRow.width - 93
                        spacing: 3
                        bottomPadding: railRow.last ? 0 : 16
                        Title { width: parent.width; text: railRow.modelData.title }
                        Row {
                            spacing: 6
                            Muted { anchors.verticalCenter: parent.verticalCenter; text: railRow.modelData.relative }
                            Badge { anchors.verticalCenter: parent.verticalCenter; shown: railRow.modelData.meet }
                        }
                    }
                }
            }
        }
    }

    // B: a small date chip in place of the big day numbers.
    component CompactRowsVariant: UECard {
        id: compactRows
        property var events: UpcomingEventsSamples.events
        objectName: "compactRowsVariant"
        UEHeader {}
        Column {
            width: parent.width
            spacing: 6
            Repeater {
                model: compactRows.events
                RowLayout {
                    id: compactRow
                    required property var modelData
                    objectName: "compactRow"
                    width: parent.width
                    height: implicitHeight + 12
                    spacing: 12
                    Item {
                        objectName: "dateChip"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        ContinuousRectangle { anchors.fill: parent; radius: 9; color: Theme.chipBackground }
                        Column {
                            anchors.centerIn: parent
                            Label {
                                objectName: "dateChipWeekday"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: compactRow.modelData.weekday.toUpperCase()
                                font.pixelSize: 9
                                font.weight: Font.DemiBold
                                color: Theme.textMuted
                            }
                            Label {
                                objectName: "dateChipDay"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: UpcomingEventsSamples.dayNumber(compactRow.modelData.day)
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    AccentBar { barHeight: 30; color: compactRow.modelData.rail }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Title { Layout.fillWidth: true; text: compactRow.modelData.title }
                        Muted { Layout.fillWidth: true; text: compactRow.modelData.time }
                    }
                    Badge { shown: compactRow.modelData.meet }
                }
            }
        }
    }

    // C: the next meeting in a tile with its join label, then the rest.
    component NextUpHeroVariant: UECard {
        id: nextUp
        property var events: UpcomingEventsSamples.events
        readonly property var next: events.length > 0 ? events[0] : null
        objectName: "nextUpHeroVariant"
        UEHeader {}
        Item {
            objectName: "heroTile"
            visible: nextUp.next !== null
            width: parent.width
            height: heroColumn.height + 32
            ContinuousRectangle { anchors.fill: parent; radius: 12; color: Theme.brandTint }
            Column {
                id: heroColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Label {
                    objectName: "heroKicker"
                    text: nextUp.next ? UpcomingEventsSamples.nextKicker(nextUp.next.relative) : ""
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    color: Theme.velmoraBlue
                }
                Title {
                    objectName: "heroTitle"
                    width: parent.width
                    text: nextUp.next ? nextUp.next.title : ""
                    font.pixelSize: 18
                }
                Row {
                    spacing: 8
                    Label {
                        objectName: "heroTime"
                        anchors.verticalCenter: parent.verticalCenter
                        text: nextUp.next ? nextUp.next.time : ""
                        color: Theme.textSecondary
                    }
                    Badge { anchors.verticalCenter: parent.verticalCenter; shown: nextUp.next !== null && nextUp.next.meet }
                }
                Item {
                    objectName: "heroJoin"
                    width: joinText.implicitWidth + 28
                    height: joinText.implicitHeight + 14 + 2
                    ContinuousRectangle { y: 2; width: parent.width; height: parent.height - 2; capsule: true; color: Theme.velmoraBlue }
                    Text {
                        id: joinText
                        x: 14
                        y: 2 + 7
                        textFormat: Text.PlainText
                        text: qsTr("Join meeting")
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
        Column {
            objectName: "heroRest"
            width: parent.width
            spacing: 10
            Repeater {
                model: nextUp.events.slice(1)
                RowLayout {
                    id: restRow
                    required property var modelData
                    objectName: "heroRestRow"
                    width: parent.width
                    spacing: 10
                    AccentBar { barHeight: 28; color: restRow.modelData.rail }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Title { Layout.fillWidth: true; text: restRow.modelData.title; font.weight: Font.Medium }
                        Muted {
                            objectName: "heroRestWhen"
                            Layout.fillWidth: true
                            text: UpcomingEventsSamples.weekdayAndTime(restRow.modelData.weekday, restRow.modelData.time)
                            font.pixelSize: 11
                        }
                    }
                }
            }
        }
    }

    // D: one card per meeting in a sideways scroller with no indicator.
    component HorizontalCardsVariant: UECard {
        id: horizontal
        property var events: UpcomingEventsSamples.events
        objectName: "horizontalCardsVariant"
        UEHeader {}
        Flickable {
            objectName: "horizontalScroller"
            width: parent.width
            height: cardsRow.height
            contentWidth: cardsRow.width
            contentHeight: cardsRow.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: cardsRow
                topPadding: 2
                bottomPadding: 2
                spacing: 10
                Repeater {
                    model: horizontal.events
                    Item {
                        id: eventCard
                        required property var modelData
                        objectName: "horizontalEventCard"
                        width: 150
                        height: 124
                        ContinuousRectangle {
                            anchors.fill: parent
                            radius: 12
                            color: Theme.controlSurface
                            borderColor: Theme.cardBorder
                            borderWidth: 1
                        }
                        ColumnLayout {
                            x: 12
                            y: 12
                            width: parent.width - 24
                            height: parent.height - 24
                            spacing: 8
                            Row {
                                spacing: 6
                                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: eventCard.modelData.rail }
                                Label {
                                    objectName: "horizontalCardDate"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: UpcomingEventsSamples.cardDate(eventCard.modelData.weekday, eventCard.modelData.day, eventCard.modelData.month)
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Theme.textMuted
                                }
                            }
                            Title {
                                Layout.fillWidth: true
                                text: eventCard.modelData.title
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                            }
                            Item { Layout.fillHeight: true }
                            Label { text: eventCard.modelData.time; font.pixelSize: 11; color: Theme.textSecondary }
                            Badge { shown: eventCard.modelData.meet }
                        }
                    }
                }
            }
        }
    }

    // One meeting of Option E: its start in a 64-wide column, the bar, the title, the badge.
    component RelativeEventRow: RowLayout {
        id: eventRow
        property var event: ({})
        objectName: "relativeEventRow"
        width: parent ? parent.width : 0
        spacing: 12
        Muted { objectName: "relativeStart"; Layout.preferredWidth: 64; text: eventRow.event.start || "" }
        AccentBar { barHeight: 24; color: eventRow.event.rail || "transparent" }
        // The title takes the room up to the badge, at least the row's spacing away.
        Title { Layout.fillWidth: true; text: eventRow.event.title || "" }
        Badge { shown: eventRow.event.meet === true }
    }

    // E: Today, Tomorrow and This week in place of dates.
    component RelativeGroupingVariant: UECard {
        id: relative
        property var events: UpcomingEventsSamples.events
        objectName: "relativeGroupingVariant"
        UEHeader {}
        Column {
            width: parent.width
            spacing: 8
            SectionLabel { text: "TODAY" }
            Muted { text: qsTr("No more events today"); font.pixelSize: 13 }
        }
        Column {
            width: parent.width
            spacing: 8
            SectionLabel { text: "TOMORROW" }
            RelativeEventRow { visible: relative.events.length > 0; event: relative.events.length > 0 ? relative.events[0] : ({}) }
        }
        Column {
            width: parent.width
            spacing: 8
            SectionLabel { text: "THIS WEEK" }
            Column {
                width: parent.width
                spacing: 10
                RelativeEventRow { visible: relative.events.length > 1; event: relative.events.length > 1 ? relative.events[1] : ({}) }
                RelativeEventRow { visible: relative.events.length > 2; event: relative.events.length > 2 ? relative.events[2] : ({}) }
            }
        }
    }

    OptionBlock {
        title: "Option A — Timeline rail"
        caption: "A continuous vertical timeline with a dot per event. Reads as a single flow rather than day blocks; time sits in a left gutter."
        TimelineRailVariant {}
    }
    OptionBlock {
        title: "Option B — Compact rows"
        caption: "Drops the big day numbers for a small date chip. Denser and closer to the notes list — fits more meetings in less height."
        CompactRowsVariant {}
    }
    OptionBlock {
        title: "Option C — Next-up hero"
        caption: "Promotes the very next meeting into a featured tile (with a Join action), then lists the rest compactly. Action-oriented."
        NextUpHeroVariant {}
    }
    OptionBlock {
        title: "Option D — Horizontal cards"
        caption: "Each meeting becomes a card in a horizontal scroller. Glanceable and good if the agenda lives in a wide strip."
        HorizontalCardsVariant {}
    }
    OptionBlock {
        title: "Option E — Relative grouping"
        caption: "Groups by Today / Tomorrow / This week instead of explicit dates. Calendar-app familiar; the date math reads more human."
        RelativeGroupingVariant {}
    }
}

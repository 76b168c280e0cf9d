pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Calendar
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Eight treatments of the prompt to connect a calendar, each on a neutral
// stage that follows the appearance. The first is the dashboard's own banner;
// every button on the page does nothing.
Column {
    id: root
    objectName: "connectCalendarExplorations"
    spacing: 14

    readonly property color cardSurface: Theme.adaptive(0xFFFFFF, 0x1C1C1E, 1, Theme.dark)

    component Card: ExplorationVariantCard {
        width: root.width
    }
    // The stage: the mock-up centred, 18 from the sides and 22 from top and bottom.
    component Stage: ExplorationPreviewWell {
        objectName: "calendarStage"
        verticalPadding: 22
        horizontalPadding: 18
        topColor: Theme.adaptive(0xF4F6FA, 0x161618, 1, Theme.dark)
        bottomColor: topColor
    }
    component Button: KitPillButton {
        size: PillButton.Medium
    }
    component OneLine: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    // "Connect Google Calendar" over the subtitle, cut to one line.
    component TitleBlock: ColumnLayout {
        Layout.fillWidth: true
        spacing: 1
        OneLine {
            Layout.fillWidth: true
            text: qsTr("Connect Google Calendar")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        OneLine {
            objectName: "titleBlockSubtitle"
            Layout.fillWidth: true
            text: qsTr("See your upcoming meetings and start a note in one tap.")
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
    // Badge, title block, at least 12, "Connect".
    component StandardRow: RowLayout {
        id: standard
        property int variant: PillButton.Primary
        spacing: 12
        GoogleCalendarBadge { size: 30 }
        TitleBlock {}
        Item { Layout.minimumWidth: 12; implicitWidth: 12 }
        Button { variant: standard.variant; text: qsTr("Connect") }
    }

    Card {
        number: 1
        title: qsTr("Homepage banner — current")
        tag: qsTr("CURRENT")
        rationale: "Today's docked nudge at the top of the All-notes homepage: Google logo, title + subtitle, a white outline Connect, and a dismiss ✕, on a soft-blue strip with a bottom hairline."
        Stage {
            id: bannerStage
            // The dashboard's own banner, its two actions left empty.
            ConnectCalendarBanner {
                objectName: "galleryConnectBanner"
                width: bannerStage.width - 36
            }
        }
    }
    Card {
        number: 2
        title: qsTr("Settings card — current")
        tag: qsTr("CURRENT")
        rationale: "The Settings → Calendar connect card: muted rounded card, Google logo tile, title + wrapping subtitle, and a solid Connect pill."
        Stage {
            ExplorationMockSurface {
                objectName: "settingsCard"
                width: 520
                leftPadding: 16; rightPadding: 16; topPadding: 16; bottomPadding: 16
                fill: Theme.surfaceMuted
                RowLayout {
                    width: parent.width
                    spacing: 14
                    GoogleCalendarBadge { size: 38 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: qsTr("Connect Google Calendar")
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: qsTr("See your upcoming meetings and start a note in one tap.")
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: Theme.textSecondary
                        }
                    }
                    Item { Layout.minimumWidth: 12; implicitWidth: 12 }
                    Button { variant: PillButton.Primary; text: qsTr("Connect") }
                }
            }
        }
    }
    Card {
        number: 3
        title: qsTr("Compact single-line")
        rationale: "One tight row — logo, “Connect Google Calendar”, and a text Connect action. The smallest footprint; least interruptive."
        Stage {
            ExplorationMockSurface {
                objectName: "compactBanner"
                width: 420
                leftPadding: 14; rightPadding: 14; topPadding: 9; bottomPadding: 9
                radius: 10
                fill: Theme.adaptive(0xEBF5FF, 0x16213A, 1, Theme.dark)
                RowLayout {
                    width: parent.width
                    spacing: 10
                    GoogleCalendarBadge { size: 22 }
                    OneLine {
                        Layout.fillWidth: true
                        text: qsTr("Connect Google Calendar")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Item { Layout.minimumWidth: 12; implicitWidth: 12 }
                    // A word, not a button.
                    Text {
                        textFormat: Text.PlainText
                        text: qsTr("Connect")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.velmoraBlue
                    }
                }
            }
        }
    }
    Card {
        number: 4
        title: qsTr("Dark HUD")
        rationale: "Near-black capsule like the recording pill — reads as a system HUD over any surface. White text, blue Connect."
        Stage {
            ExplorationMockSurface {
                objectName: "hudBanner"
                width: 440
                leftPadding: 14; rightPadding: 14; topPadding: 10; bottomPadding: 10
                radius: 16
                fill: Theme.adaptive(0x1C1C1E, 0x070708, 1, Theme.dark)
                border: "transparent"
                shadowOpacity: 0.25; shadowBlur: 16; shadowY: 6
                RowLayout {
                    width: parent.width
                    spacing: 12
                    GoogleCalendarBadge { size: 28 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        OneLine {
                            Layout.fillWidth: true
                            text: qsTr("Connect Google Calendar")
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        OneLine {
                            Layout.fillWidth: true
                            text: qsTr("See your upcoming meetings and start a note in one tap.")
                            font.pixelSize: 11
                            color: Qt.rgba(1, 1, 1, 0.65)
                        }
                    }
                    Item { Layout.minimumWidth: 12; implicitWidth: 12 }
                    // A label on a capsule, not a button.
                    Item {
                        implicitWidth: hudConnect.implicitWidth + 28
                        implicitHeight: hudConnect.implicitHeight + 14
                        ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.velmoraBlue }
                        Text {
                            id: hudConnect
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: qsTr("Connect")
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
        }
    }
    Card {
        number: 5
        title: qsTr("Accent left bar")
        rationale: "White card with a brand-blue stripe down the leading edge — a quiet way to signal “Velmora” alongside the Google logo."
        Stage {
            Item {
                objectName: "accentBarBanner"
                width: 440
                height: accentRow.implicitHeight + 22
                ContinuousRectangle { anchors.fill: parent; radius: 12; color: root.cardSurface }
                // The card's own shape cut 4 wide, so the stripe follows the
                // two leading corners.
                Item {
                    objectName: "accentStripe"
                    width: 4
                    height: parent.height
                    clip: true
                    ContinuousRectangle { width: 440; height: parent.height; radius: 12; color: Theme.velmoraBlue }
                }
                StandardRow {
                    id: accentRow
                    x: 4 + 14
                    y: 11
                    width: parent.width - 4 - 28
                    variant: PillButton.Secondary
                }
                ContinuousRectangle { anchors.fill: parent; radius: 12; borderColor: Theme.cardBorder; borderWidth: 1 }
            }
        }
    }
    Card {
        number: 6
        title: qsTr("Soft tinted (brand)")
        rationale: "Brand-tint background with a blue hairline and a solid Connect — warmer and more on-brand than the stark card, same layout."
        Stage {
            ExplorationMockSurface {
                objectName: "softTintedBanner"
                width: 440
                leftPadding: 14; rightPadding: 14; topPadding: 11; bottomPadding: 11
                radius: 14
                fill: Theme.brandTint
                border: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.25)
                StandardRow { width: parent.width; variant: PillButton.Primary }
            }
        }
    }
    Card {
        number: 7
        title: qsTr("Two clear actions")
        rationale: "Surfaces both choices as buttons — a secondary “Not now” next to the primary Connect — instead of a bare ✕. Most explicit, slightly wider."
        Stage {
            ExplorationMockSurface {
                objectName: "twoActionsBanner"
                width: 500
                leftPadding: 14; rightPadding: 14; topPadding: 11; bottomPadding: 11
                fill: root.cardSurface
                RowLayout {
                    width: parent.width
                    spacing: 12
                    GoogleCalendarBadge { size: 30 }
                    TitleBlock {}
                    Item { Layout.minimumWidth: 12; implicitWidth: 12 }
                    Row {
                        spacing: 12
                        Button { variant: PillButton.Secondary; text: qsTr("Not now") }
                        Button { variant: PillButton.Primary; text: qsTr("Connect") }
                    }
                }
            }
        }
    }
    Card {
        number: 8
        title: qsTr("Hero card")
        rationale: "A centered, onboarding-style card: large Google logo, headline, subtitle, and a full-width Connect button. The most prominent — best as a one-time empty-state prompt."
        Stage {
            ExplorationMockSurface {
                objectName: "heroCard"
                width: 320
                leftPadding: 24; rightPadding: 24; topPadding: 22; bottomPadding: 22
                radius: 16
                fill: root.cardSurface
                Column {
                    width: parent.width
                    spacing: 12
                    GoogleCalendarIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44 }
                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: qsTr("Connect your calendar")
                            font.family: Theme.brandFamily
                            font.weight: Font.Medium
                            font.pixelSize: 18
                            color: Theme.textPrimary
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, 260)
                            textFormat: Text.PlainText
                            text: qsTr("See upcoming meetings and start a note in one tap.")
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 13
                            color: Theme.textSecondary
                        }
                    }
                    Button {
                        anchors.horizontalCenter: parent.horizontalCenter
                        variant: PillButton.Primary
                        text: qsTr("Connect Google Calendar")
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Ten treatments of the "Meeting detected" banner, each 380 points wide on a
// fixed blue-grey backdrop. The banners are pictures: nothing in them moves
// or reacts.
Column {
    id: root
    objectName: "meetingBannerExplorations"
    spacing: 14

    readonly property list<string> participants: ["Ana", "ben", "Chloé", "Dev"]
    readonly property list<string> avatarPalette: ["6C8EF5", "E5829B", "F6B45A", "5BC0A8"]

    function faded(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    component Label: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.textPrimary
    }
    // A text that keeps its whole single line, overflowing rather than shrinking.
    component Line: Label {
        Layout.minimumWidth: implicitWidth
        Layout.preferredWidth: implicitWidth
    }
    component Spacer: Item {
        property real minimum: 12
        Layout.fillWidth: true
        Layout.minimumWidth: minimum
    }
    component Glyph: Icon {
        property int weight: Font.Normal
        lineWidth: ExplorationGallery.symbolStroke(weight)
    }
    component DismissGlyph: Item {
        implicitWidth: 22
        implicitHeight: 22
        ContinuousRectangle { capsule: true; anchors.fill: parent; color: Theme.chipBackground }
        Glyph { anchors.centerIn: parent; name: "xmark"; size: 10; weight: Font.DemiBold; color: Theme.textMuted }
    }
    component NewNoteCTA: Item {
        implicitWidth: ctaRow.implicitWidth + 28
        implicitHeight: ctaRow.implicitHeight + 16
        Layout.minimumWidth: implicitWidth
        ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.velmoraBlue }
        Row {
            id: ctaRow
            anchors.centerIn: parent
            spacing: 7
            VelmoraSymbol { anchors.verticalCenter: parent.verticalCenter; width: 9; height: 13; tint: "white" }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: qsTr("New note")
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }
    component TitleAndApp: ColumnLayout {
        spacing: 2
        Line { text: qsTr("Meeting detected"); font.weight: Font.DemiBold }
        Label {
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            elide: Text.ElideRight
            text: qsTr("Zoom")
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
    component SecondaryPill: Item {
        property string label
        implicitWidth: pillText.implicitWidth + 24
        implicitHeight: pillText.implicitHeight + 16
        Layout.minimumWidth: implicitWidth
        ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.chipBackground }
        Text {
            id: pillText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: parent.label
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.textSecondary
        }
    }
    component AppTile: Item {
        property real side: 36
        implicitWidth: side
        implicitHeight: side
        ContinuousRectangle { anchors.fill: parent; radius: parent.side / 4; color: FolderTileStyle.color("2D8CFF") }
        Glyph { anchors.centerIn: parent; name: "video.fill"; size: 0.42 * parent.side; color: "white" }
    }
    component IconSquare: Item {
        property color fill
        property string symbol
        property real glyphSize: 14
        property color tint: "white"
        implicitWidth: 34
        implicitHeight: 34
        ContinuousRectangle { anchors.fill: parent; radius: 9; color: parent.fill }
        Glyph { anchors.centerIn: parent; name: parent.symbol; size: parent.glyphSize; color: parent.tint }
    }
    // The banner shell around one row or column of content.
    component Shell: ExplorationMockSurface {
        width: 380
        fill: Theme.dark ? "#1C1C1E" : "#FFFFFF"
        border: Theme.dark ? "#3A3A3C" : "#E5E7EB"
        radius: 14
        shadowOpacity: 0.18; shadowBlur: 22; shadowY: 10
    }
    component BannerCard: ExplorationVariantCard {
        width: parent ? parent.width : 0
    }
    component Backdrop: ExplorationPreviewWell {
        verticalPadding: 22
        diagonal: true
        topColor: FolderTileStyle.color("C7D2E8")
        bottomColor: FolderTileStyle.color("AEB9D6")
    }

    BannerCard {
        number: 1
        title: qsTr("Current — card + countdown")
        tag: qsTr("CURRENT")
        rationale: "Today's banner: white card, dismiss ✕ at the left, title + app subtitle, a pulsing divider, and the blue New note CTA, with an auto-dismiss progress underline."
        Backdrop {
            Item {
                objectName: "currentCountdownBanner"
                width: 380
                height: 64
                Shell {
                    width: 380
                    fixedHeight: 64
                    RowLayout {
                        width: parent.width
                        spacing: 0
                        DismissGlyph { Layout.leftMargin: 10 }
                        TitleAndApp { Layout.fillWidth: true; Layout.leftMargin: 8; Layout.rightMargin: 12 }
                        Rectangle {
                            objectName: "bannerDivider"
                            implicitWidth: 1
                            implicitHeight: 40
                            color: root.faded(Theme.dark ? "#4A4A4D" : "#D1D5DB", 0.8)
                        }
                        NewNoteCTA { Layout.leftMargin: 14; Layout.rightMargin: 14 }
                    }
                }
                // Above the card and outside its clip, so the corner cannot cut it.
                Item {
                    objectName: "countdownStrip"
                    anchors.bottom: parent.bottom
                    width: 380
                    height: 4
                    Item {
                        objectName: "countdownBar"
                        width: 0.62 * 380
                        height: 4
                        clip: true
                        ContinuousRectangle { width: 380; height: 4; capsule: true; color: Theme.velmoraBlue }
                    }
                }
            }
        }
    }
    BannerCard {
        number: 2
        title: qsTr("App-icon led")
        rationale: "Leads with the meeting app's colored icon tile so you recognise the source before reading. Dismiss moves to a small ✕ on the trailing edge."
        Backdrop {
            Shell {
                objectName: "appIconLedBanner"
                leftPadding: 14; rightPadding: 14; topPadding: 13; bottomPadding: 13
                RowLayout {
                    width: parent.width
                    spacing: 12
                    AppTile { side: 36 }
                    ColumnLayout {
                        spacing: 2
                        Line { text: qsTr("Meeting detected"); font.weight: Font.DemiBold }
                        Label { text: qsTr("Zoom"); font.pixelSize: 11; color: Theme.textSecondary }
                    }
                    Spacer {}
                    NewNoteCTA {}
                    DismissGlyph {}
                }
            }
        }
    }
    BannerCard {
        number: 3
        title: qsTr("Compact single-line")
        rationale: "One tight row — live dot, “Meeting detected · Zoom”, and a text New note action. The smallest footprint; least interruptive."
        Backdrop {
            Shell {
                objectName: "compactSingleLineBanner"
                capsule: true
                fixedHeight: 46
                leftPadding: 16; rightPadding: 8
                shadowOpacity: 0.18; shadowBlur: 18; shadowY: 8
                RowLayout {
                    width: parent.width
                    spacing: 10
                    ContinuousRectangle { capsule: true; implicitWidth: 8; implicitHeight: 8; color: FolderTileStyle.color("E5484D") }
                    Row {
                        Layout.minimumWidth: implicitWidth
                        Label { text: qsTr("Meeting detected · "); font.weight: Font.Medium }
                        Label { text: qsTr("Zoom"); color: Theme.textSecondary }
                    }
                    Spacer {}
                    Line { text: qsTr("New note"); font.weight: Font.DemiBold; color: Theme.velmoraBlue }
                    DismissGlyph {}
                }
            }
        }
    }
    BannerCard {
        number: 4
        title: qsTr("Dark HUD")
        rationale: "Near-black capsule like the recording pill — reads as a system HUD over any window, light or dark. White text, blue CTA."
        Backdrop {
            Shell {
                objectName: "darkHUDBanner"
                fill: "#1F1F22"
                border: Qt.rgba(1, 1, 1, 0.08)
                shadowOpacity: 0.30
                leftPadding: 14; rightPadding: 14; topPadding: 13; bottomPadding: 13
                RowLayout {
                    width: parent.width
                    spacing: 12
                    IconSquare { fill: Qt.rgba(1, 1, 1, 0.12); symbol: "video.fill"; glyphSize: 14 }
                    ColumnLayout {
                        spacing: 2
                        Line { text: qsTr("Meeting detected"); font.weight: Font.DemiBold; color: "white" }
                        Label { text: qsTr("Zoom"); font.pixelSize: 11; color: Qt.rgba(1, 1, 1, 0.6) }
                    }
                    Spacer {}
                    NewNoteCTA {}
                    Item {
                        implicitWidth: 22
                        implicitHeight: 22
                        ContinuousRectangle { capsule: true; anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.08) }
                        Glyph { anchors.centerIn: parent; name: "xmark"; size: 10; weight: Font.Bold; color: Qt.rgba(1, 1, 1, 0.6) }
                    }
                }
            }
        }
    }
    BannerCard {
        number: 5
        title: qsTr("Accent left bar")
        rationale: "White card with a brand-blue accent stripe down the leading edge — a quiet way to signal “Velmora” without an icon tile."
        Backdrop {
            Shell {
                id: accentBanner
                objectName: "accentBarBanner"
                leftPadding: 4
                RowLayout {
                    width: parent.width
                    spacing: 12
                    TitleAndApp { Layout.leftMargin: 14; Layout.topMargin: 13; Layout.bottomMargin: 13 }
                    Spacer {}
                    SecondaryPill { label: "Dismiss" }
                    NewNoteCTA { Layout.rightMargin: 14 }
                }
                // The card's own outline cut to 4 points: the shell rounds its outer corners.
                Item {
                    objectName: "accentStripe"
                    parent: accentBanner
                    width: 4
                    height: accentBanner.height
                    clip: true
                    ContinuousRectangle { width: accentBanner.width; height: accentBanner.height; radius: 14; color: Theme.velmoraBlue }
                }
            }
        }
    }
    BannerCard {
        number: 6
        title: qsTr("Two clear actions")
        rationale: "Surfaces both choices as buttons — a secondary “Ignore” next to the primary New note — instead of a bare ✕. Most explicit, slightly heavier."
        Backdrop {
            Shell {
                objectName: "twoActionsBanner"
                leftPadding: 14; rightPadding: 14; topPadding: 13; bottomPadding: 13
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        AppTile { side: 30 }
                        TitleAndApp {}
                        Item { Layout.fillWidth: true }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        SecondaryPill { label: "Ignore" }
                        NewNoteCTA {}
                    }
                }
            }
        }
    }
    BannerCard {
        number: 7
        title: qsTr("Context + avatars")
        rationale: "Adds meeting context: the event title and a stack of participant avatars (“Standup · 5 people”). Most informative; best when calendar data is available."
        Backdrop {
            Shell {
                objectName: "contextAvatarsBanner"
                leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
                RowLayout {
                    width: parent.width
                    spacing: 12
                    AppTile { side: 36 }
                    ColumnLayout {
                        spacing: 3
                        Line { text: qsTr("Standup · Zoom"); font.weight: Font.DemiBold }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Item {
                                objectName: "participantAvatars"
                                implicitWidth: 51
                                implicitHeight: 18
                                Repeater {
                                    model: root.participants
                                    Item {
                                        id: avatar
                                        required property int index
                                        required property string modelData
                                        readonly property var look: ExplorationGallery.participantAvatar(index, modelData, root.avatarPalette)
                                        objectName: "participantAvatar"
                                        x: 11 * index
                                        width: 18
                                        height: 18
                                        ContinuousRectangle { capsule: true; anchors.fill: parent; color: FolderTileStyle.color(avatar.look.color) }
                                        Text {
                                            objectName: "avatarInitial"
                                            anchors.centerIn: parent
                                            textFormat: Text.PlainText
                                            text: avatar.look.initial
                                            font.pixelSize: 9
                                            font.bold: true
                                            color: "white"
                                        }
                                        ContinuousRectangle { capsule: true; anchors.fill: parent; borderColor: "white"; borderWidth: 1.5 }
                                    }
                                }
                            }
                            Label { text: qsTr("5 people"); font.pixelSize: 11; color: Theme.textSecondary }
                        }
                    }
                    Spacer {}
                    NewNoteCTA {}
                }
            }
        }
    }
    BannerCard {
        number: 8
        title: qsTr("Soft tinted")
        rationale: "Brand-tint background with blue accents — calmer and more on-brand than the stark white card, while keeping the same layout."
        Backdrop {
            Shell {
                objectName: "softTintedBanner"
                fill: Theme.brandTint
                border: root.faded(Theme.velmoraBlue, 0.25)
                shadowOpacity: 0.12; shadowBlur: 18; shadowY: 8
                leftPadding: 14; rightPadding: 14; topPadding: 13; bottomPadding: 13
                RowLayout {
                    width: parent.width
                    spacing: 12
                    IconSquare { fill: root.faded(Theme.velmoraBlue, 0.14); symbol: "calendar.badge.clock"; glyphSize: 15; tint: Theme.velmoraBlue }
                    ColumnLayout {
                        spacing: 2
                        Label { text: qsTr("Meeting detected"); font.weight: Font.DemiBold }
                        Label { text: qsTr("Zoom"); font.pixelSize: 11; color: Theme.textSecondary }
                    }
                    Spacer {}
                    NewNoteCTA {}
                    DismissGlyph {}
                }
            }
        }
    }
    BannerCard {
        number: 9
        title: qsTr("Minimal question pill")
        rationale: "A fully-rounded capsule that simply asks “Record this Zoom meeting?” with a single record control. The lightest, most ambient nudge."
        Backdrop {
            Shell {
                objectName: "questionPillBanner"
                capsule: true
                fixedHeight: 56
                leftPadding: 18; rightPadding: 8
                shadowOpacity: 0.16; shadowBlur: 20; shadowY: 8
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Glyph { name: "video.fill"; size: 14; color: Theme.textSecondary }
                    Line { text: qsTr("Record this Zoom meeting?"); font.pixelSize: 14; font.weight: Font.Medium }
                    Spacer {}
                    Item {
                        implicitWidth: 34
                        implicitHeight: 34
                        ContinuousRectangle { capsule: true; anchors.fill: parent; color: Theme.velmoraBlue }
                        ContinuousRectangle { capsule: true; anchors.centerIn: parent; width: 11; height: 11; color: "white" }
                    }
                    DismissGlyph {}
                }
            }
        }
    }
    BannerCard {
        number: 10
        title: qsTr("Toast with progress glyph")
        rationale: "A lower-profile toast led by a calendar glyph, single strong line, and a “Start a note →” text affordance. Reads like a system notification."
        Backdrop {
            Shell {
                objectName: "toastGlyphBanner"
                radius: 12
                leftPadding: 14; rightPadding: 8; topPadding: 10; bottomPadding: 10
                shadowOpacity: 0.16; shadowBlur: 18; shadowY: 6
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Item {
                        implicitWidth: 30
                        implicitHeight: 30
                        ContinuousRectangle { capsule: true; anchors.fill: parent; color: root.faded(Theme.velmoraBlue, 0.14) }
                        Glyph { anchors.centerIn: parent; name: "calendar"; size: 13; weight: Font.DemiBold; color: Theme.velmoraBlue }
                    }
                    Line { text: qsTr("Meeting detected in Zoom"); font.weight: Font.Medium }
                    Spacer {}
                    Row {
                        Layout.minimumWidth: implicitWidth
                        spacing: 4
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Start a note")
                            font.weight: Font.DemiBold
                            color: Theme.velmoraBlue
                        }
                        Glyph { anchors.verticalCenter: parent.verticalCenter; name: "arrow.right"; size: 11; weight: Font.DemiBold; color: Theme.velmoraBlue }
                    }
                    DismissGlyph {}
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders

// The card that invites the user to turn on meeting detection: six shapes
// against today's soft-yellow card, then four places for it in a miniature
// window. Static pictures; the pills and links do nothing.
Column {
    id: root
    objectName: "meetingDetectionPromoExplorations"
    spacing: 28

    readonly property color promoFill: "#FFFBEB"
    readonly property color promoBorder: "#FDE68A"
    readonly property string promoTitle: "Auto-detect your meetings"
    readonly property string promoBody: "Get a one-tap reminder to record when Zoom or Teams starts a call. Detection runs fully on your Mac — no cloud."

    // The promo cards are drawn on light surfaces (white, soft yellow) in both
    // appearances, so what lies on them keeps the light values of its tokens
    // (Theme.token(…, false)); the miniature windows around them follow the
    // appearance.

    component Label: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.token("textPrimary", false)
    }
    component Line: Label {
        Layout.minimumWidth: implicitWidth
        Layout.preferredWidth: implicitWidth
    }
    component Paragraph: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.token("textSecondary", false)
    }
    component Glyph: Icon {
        property int weight: Font.Normal
        lineWidth: ExplorationGallery.symbolStroke(weight)
    }
    // The bell on a soft-yellow disc (or, `brand`, on a brand-blue wash) filling a square of `side`.
    component BellBadge: Item {
        id: badge
        property real side: 36
        property real glyphSize: 16
        property bool brand: false
        objectName: "bellBadge"
        implicitWidth: side
        implicitHeight: side
        Layout.alignment: Qt.AlignTop
        ContinuousRectangle { capsule: true;
            anchors.fill: parent
            color: badge.brand ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.12) : "#FEF3C7"
        }
        Glyph {
            anchors.centerIn: parent
            name: "bell.badge"
            size: badge.glyphSize
            weight: Font.Medium
            color: badge.brand ? Theme.velmoraBlue : "#B45309"
        }
    }
    component Pill: Item {
        id: pill
        property string label
        property real pillHeight: 30
        property real padding: 16
        property real textSize: 13
        property bool primary: true
        implicitWidth: pillText.implicitWidth + 2 * padding
        implicitHeight: pillHeight
        Layout.minimumWidth: implicitWidth
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: pill.primary ? Theme.velmoraBlue : Theme.token("controlSurface", false)
            borderColor: pill.primary ? "transparent" : Theme.token("pillBorder", false)
            borderWidth: pill.primary ? 0 : 1
        }
        Text {
            id: pillText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: pill.label
            font.pixelSize: pill.textSize
            font.weight: Font.DemiBold
            color: pill.primary ? "white" : Theme.token("textBody", false)
        }
    }
    component CloseGlyph: Item {
        property real glyphSize: 11
        implicitWidth: 22
        implicitHeight: 22
        Glyph { anchors.centerIn: parent; name: "xmark"; size: parent.glyphSize; weight: Font.DemiBold; color: Theme.token("textMuted", false) }
    }
    component PromoCardContent: RowLayout {
        id: promoContent
        property bool brand: false
        required property string title
        required property string body
        spacing: 14
        BellBadge { side: 36; glyphSize: 16; brand: promoContent.brand }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 6
            Label { text: promoContent.title; font.pixelSize: 14; font.weight: Font.DemiBold }
            Paragraph { text: promoContent.body }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 12
                Pill { label: qsTr("Turn on") }
                Pill { label: qsTr("Dismiss"); primary: false }
            }
        }
    }
    component SectionHeader: Column {
        property string title
        property string subtitle
        width: parent ? parent.width : 0
        spacing: 2
        Label {
            objectName: "promoSectionTitle"
            width: parent.width
            text: parent.title
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            font.capitalization: Font.AllUppercase
            color: Theme.textMuted
        }
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: parent.subtitle
            color: Theme.textSecondary
        }
    }
    component MockCard: ExplorationMockSurface {
        border: Theme.token("cardBorder", false)
    }
    component PromoCard: ExplorationVariantCard {
        width: parent ? parent.width : 0
    }

    // The miniature window: title bar, sidebar and the content area, 540 × 320 whatever the content.
    component SidebarRow: Item {
        id: sidebarRow
        property string symbol
        property string label
        property bool selected: false
        width: parent ? parent.width : 0
        height: rowContent.implicitHeight + 10
        ContinuousRectangle {
            objectName: "sidebarRowPill"
            anchors.fill: parent
            radius: 6
            visible: sidebarRow.selected
            color: Theme.chipBackground
        }
        Row {
            id: rowContent
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            Item {
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                Glyph {
                    anchors.centerIn: parent
                    name: sidebarRow.symbol
                    size: 10
                    color: sidebarRow.selected ? Theme.velmoraBlue : Theme.textMuted
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: sidebarRow.label
                font.pixelSize: 11
                font.weight: sidebarRow.selected ? Font.DemiBold : Font.Normal
                color: sidebarRow.selected ? Theme.textPrimary : Theme.textBody
            }
        }
    }
    component WindowFrame: Item {
        id: frame
        property real contentTopInset: 0
        default property alias content: contentArea.data
        objectName: "windowFrame"
        width: 540
        height: 320
        ShadowLayer { source: windowShape; color: Qt.rgba(0, 0, 0, 0.08); blur: 16; offsetY: 6 }
        ContinuousRectangle {
            id: windowShape
            anchors.fill: parent
            radius: 12
            color: Theme.appBackground
        }
        // The bars are cut from the window's own rounded outline, so their
        // outer corners follow it; the content area is cut square.
        Item {
            anchors.fill: parent
            Item {
                width: parent.width
                height: 30
                clip: true
                ContinuousRectangle { width: frame.width; height: frame.height; radius: 12; color: Theme.sidebarBackground }
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Repeater {
                        model: ["FF5F57", "FEBC2E", "28C840"]
                        ContinuousRectangle { capsule: true;
                            required property string modelData
                            width: 8
                            height: 8
                            color: FolderTileStyle.color(modelData)
                        }
                    }
                }
                ContinuousRectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 60
                    height: 12
                    radius: 4
                    color: Theme.chipBackground
                }
            }
            Rectangle { y: 30; width: parent.width; height: 1; color: Theme.cardBorder }
            Item {
                objectName: "windowSidebar"
                y: 31
                width: 129
                height: parent.height - 31
                clip: true
                ContinuousRectangle { y: -31; width: frame.width; height: frame.height; radius: 12; color: Theme.sidebarBackground }
                Column {
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 8
                    SidebarRow { symbol: "doc.text"; label: qsTr("All notes"); selected: true }
                    SidebarRow { symbol: "star"; label: qsTr("Starred") }
                    SidebarRow { symbol: "calendar"; label: qsTr("Calendar") }
                    SidebarRow { symbol: "folder"; label: qsTr("Design") }
                    SidebarRow { symbol: "folder"; label: qsTr("Payments") }
                }
            }
            Rectangle { x: 129; y: 31; width: 1; height: parent.height - 31; color: Theme.cardBorder }
            Item {
                id: contentArea
                objectName: "windowContent"
                x: 130
                y: 31 + frame.contentTopInset
                width: parent.width - 130
                height: parent.height - 31 - frame.contentTopInset
                clip: true
            }
        }
        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
    }
    component NoteListSkeleton: Column {
        property int rows: 0
        objectName: "noteListSkeleton"
        spacing: 8
        Repeater {
            model: Math.max(0, parent.rows)
            Item {
                required property int index
                width: parent ? parent.width : 0
                height: 42
                ContinuousRectangle { anchors.fill: parent; radius: 8; color: Theme.surfaceMuted }
                ContinuousRectangle { x: 10; y: 8; width: 26; height: 26; radius: 6; color: Theme.chipBackground }
                Column {
                    x: 44
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ContinuousRectangle { width: 140; height: 8; radius: 3; color: Theme.chipBackground }
                    ContinuousRectangle { width: 90; height: 6; radius: 3; color: Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6) }
                }
            }
        }
    }
    component MiniPromo: MockCard {
        objectName: "miniPromo"
        leftPadding: 12; rightPadding: 12; topPadding: 12; bottomPadding: 12
        radius: 12
        RowLayout {
            width: parent.width
            spacing: 10
            BellBadge { side: 26; glyphSize: 12 }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Label { text: qsTr("Auto-detect your meetings"); font.pixelSize: 12; font.weight: Font.DemiBold }
                Paragraph { text: qsTr("Get a reminder to record when Zoom or Teams starts a call. Fully on your Mac."); font.pixelSize: 10 }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    spacing: 8
                    Pill { label: qsTr("Turn on"); pillHeight: 24; padding: 12; textSize: 11 }
                    Pill { label: qsTr("Dismiss"); pillHeight: 24; padding: 12; textSize: 11; primary: false }
                }
            }
        }
    }

    Column {
        objectName: "cardTreatments"
        width: root.width
        spacing: 14

        SectionHeader {
            title: "Card treatments"
            subtitle: "Six shapes for the card itself, against today's soft-yellow baseline."
        }
        PromoCard {
            numbered: false
            title: "Current — soft yellow card"
            tag: "CURRENT"
            rationale: "Today's promo: a yellow-washed card with a bell badge, stacked heading/subtitle, and a Turn on / Dismiss pill pair. The baseline everything below is measured against."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "currentPromoVariant"
                    width: 460
                    leftPadding: 16; rightPadding: 16; topPadding: 16; bottomPadding: 16
                    radius: 14
                    fill: root.promoFill
                    border: root.promoBorder
                    PromoCardContent { width: parent.width; title: root.promoTitle; body: root.promoBody }
                }
            }
        }
        PromoCard {
            number: 1
            title: "Inline single row"
            rationale: "Collapses to one tidy line — badge, copy, Turn on, Dismiss. Lowest height; reads as a lightweight nudge rather than a card. Best stacked above the note list."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "inlineRowPromoVariant"
                    width: 460
                    leftPadding: 14; rightPadding: 14; topPadding: 10; bottomPadding: 10
                    radius: 12
                    fill: root.promoFill
                    border: root.promoBorder
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        BellBadge { side: 28; glyphSize: 13; Layout.alignment: Qt.AlignVCenter }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Label { Layout.fillWidth: true; elide: Text.ElideRight; text: root.promoTitle; font.weight: Font.DemiBold }
                            Label {
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                text: qsTr("Auto-reminder to record Zoom or Teams calls — on your Mac.")
                                font.pixelSize: 11
                                color: Theme.token("textMuted", false)
                            }
                        }
                        Item { Layout.minimumWidth: 12 }
                        Pill { label: qsTr("Turn on"); pillHeight: 28; padding: 14 }
                        CloseGlyph {}
                    }
                }
            }
        }
        PromoCard {
            number: 2
            title: "Clean neutral card"
            rationale: "Drops the yellow wash for a white surface with a brand-blue bell. Calmer in a long dashboard; the color comes only from the primary action."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "neutralPromoVariant"
                    width: 460
                    leftPadding: 16; rightPadding: 16; topPadding: 16; bottomPadding: 16
                    radius: 14
                    shadowOpacity: 0.05; shadowBlur: 10; shadowY: 3
                    PromoCardContent { width: parent.width; brand: true; title: root.promoTitle; body: root.promoBody }
                }
            }
        }
        PromoCard {
            number: 3
            title: "Accent edge card"
            rationale: "White surface with one warm accent rail on the left. Keeps the warmth of the original as a single crisp stripe instead of a full fill."
            ExplorationPreviewWell {
                MockCard {
                    id: accentPromo
                    objectName: "accentEdgePromoVariant"
                    width: 460
                    leftPadding: 20; rightPadding: 16; topPadding: 16; bottomPadding: 16
                    radius: 14
                    shadowOpacity: 0.05; shadowBlur: 10; shadowY: 3
                    PromoCardContent { width: parent.width; title: root.promoTitle; body: root.promoBody }
                    // The card's own outline cut to 4 points, so the rail follows its corners.
                    Item {
                        objectName: "accentRail"
                        parent: accentPromo
                        width: 4
                        height: accentPromo.height
                        clip: true
                        ContinuousRectangle { width: accentPromo.width; height: accentPromo.height; radius: 14; color: "#F59E0B" }
                    }
                }
            }
        }
        PromoCard {
            number: 4
            title: "Icon-led centered"
            rationale: "Centered layout with a larger bell on top — more like an onboarding moment. Most prominent; best as a one-time empty-state hero."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "centeredPromoVariant"
                    width: 360
                    leftPadding: 22; rightPadding: 22; topPadding: 22; bottomPadding: 22
                    radius: 16
                    fill: root.promoFill
                    border: root.promoBorder
                    ColumnLayout {
                        width: parent.width
                        spacing: 12
                        BellBadge { side: 48; glyphSize: 22; Layout.alignment: Qt.AlignHCenter }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 5
                            Label { Layout.alignment: Qt.AlignHCenter; text: root.promoTitle; font.pixelSize: 16; font.weight: Font.DemiBold }
                            Paragraph { horizontalAlignment: Text.AlignHCenter; text: root.promoBody }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 2
                            spacing: 10
                            Pill { label: qsTr("Turn on"); pillHeight: 32; padding: 20 }
                            Pill { label: qsTr("Dismiss"); pillHeight: 32; padding: 18; primary: false }
                        }
                    }
                }
            }
        }
        PromoCard {
            number: 5
            title: "Slim banner strip"
            rationale: "A thin full-width strip — badge, one-line ask, inline actions. The least intrusive option; behaves like a system banner pinned under the toolbar."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "slimBannerPromoVariant"
                    width: 500
                    leftPadding: 14; rightPadding: 14; topPadding: 9; bottomPadding: 9
                    radius: 10
                    fill: root.promoFill
                    border: root.promoBorder
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        Glyph { name: "bell.badge"; size: 15; weight: Font.Medium; color: "#B45309" }
                        Line {
                            objectName: "slimPromoAsk"
                            text: qsTr("Auto-detect your meetings — get a reminder to record Zoom or Teams calls")
                            color: Theme.token("textBody", false)
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                        Line { text: qsTr("Turn on"); font.weight: Font.DemiBold; color: Theme.velmoraBlue }
                        CloseGlyph {}
                    }
                }
            }
        }
        PromoCard {
            number: 6
            title: "Elevated glass card"
            rationale: "Neutral elevated card with a soft shadow and a quiet “Not now” text button beside the primary. The most composed / premium take."
            ExplorationPreviewWell {
                MockCard {
                    objectName: "elevatedPromoVariant"
                    width: 400
                    leftPadding: 18; rightPadding: 18; topPadding: 18; bottomPadding: 18
                    radius: 16
                    fill: FolderTileStyle.color("F7F8FA")
                    shadowOpacity: 0.08; shadowBlur: 18; shadowY: 6
                    ColumnLayout {
                        width: parent.width
                        spacing: 16
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            BellBadge { side: 38; glyphSize: 17; brand: true }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                spacing: 4
                                Label { text: root.promoTitle; font.pixelSize: 16; font.weight: Font.DemiBold }
                                Paragraph { text: root.promoBody }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Line { text: qsTr("Not now"); font.weight: Font.Medium; color: Theme.token("textMuted", false) }
                            Item { Layout.fillWidth: true }
                            Pill { label: qsTr("Turn on"); pillHeight: 34; padding: 20 }
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "placements"
        width: root.width
        spacing: 14

        SectionHeader {
            title: "Placement"
            subtitle: "Where the nudge sits in the window. Each frame is a scaled-down app mock with the promo dropped into a different spot."
        }
        PromoCard {
            numbered: false
            title: "A. Inline — top of the dashboard list"
            tag: "SHIPPED"
            rationale: "Pushed in above the note list on the empty dashboard. Scrolls away with the content; never covers anything. This is where it lives today."
            ExplorationPreviewWell {
                verticalPadding: 18
                WindowFrame {
                    objectName: "placementInline"
                    Column {
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 10
                        MiniPromo { width: parent.width; fill: root.promoFill; border: root.promoBorder }
                        NoteListSkeleton { width: parent.width; rows: 3 }
                    }
                }
            }
        }
        PromoCard {
            numbered: false
            title: "B. Sticky — floating bottom-right"
            rationale: "Pinned to the window's bottom-right corner, floating over content with a shadow. Always visible while the user works; dismiss to clear."
            ExplorationPreviewWell {
                verticalPadding: 18
                Item {
                    objectName: "placementSticky"
                    width: 540
                    height: 320
                    WindowFrame {
                        NoteListSkeleton { x: 12; y: 12; width: parent.width - 24; rows: 5 }
                    }
                    // A sibling of the window, so its clip cuts neither card nor shadow.
                    MiniPromo {
                        objectName: "stickyPromo"
                        x: 540 - 16 - width
                        y: 320 - 16 - height
                        width: 300
                        fill: root.promoFill
                        border: root.promoBorder
                        shadowOpacity: 0.18; shadowBlur: 14; shadowY: 6
                    }
                }
            }
        }
        PromoCard {
            numbered: false
            title: "C. Top banner — under the toolbar"
            rationale: "A full-width strip docked beneath the toolbar, above the content. High visibility without floating over the list."
            ExplorationPreviewWell {
                verticalPadding: 18
                WindowFrame {
                    objectName: "placementTopBanner"
                    Column {
                        width: parent.width
                        Rectangle {
                            objectName: "topBannerStrip"
                            width: parent.width
                            height: stripRow.implicitHeight + 16
                            color: root.promoFill
                            RowLayout {
                                Layout.fillWidth: true
                                id: stripRow
                                x: 12
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                BellBadge { side: 24; glyphSize: 11; Layout.alignment: Qt.AlignVCenter }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Label { text: qsTr("Auto-detect your meetings"); font.pixelSize: 12; font.weight: Font.DemiBold }
                                    Paragraph { text: qsTr("Get a reminder to record when Zoom or Teams starts a call. Fully on your Mac."); font.pixelSize: 10 }
                                }
                                Item { Layout.minimumWidth: 8 }
                                Pill { label: qsTr("Turn on"); pillHeight: 24; padding: 12; textSize: 11 }
                                CloseGlyph {}
                            }
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: root.promoBorder }
                        }
                        NoteListSkeleton { x: 12; topPadding: 12; width: parent.width - 24; rows: 4 }
                    }
                }
            }
        }
        PromoCard {
            numbered: false
            title: "D. Sidebar footer nudge"
            rationale: "A compact card tucked into the bottom of the sidebar. Persistent but out of the main reading area."
            ExplorationPreviewWell {
                verticalPadding: 18
                Item {
                    objectName: "placementSidebar"
                    width: 540
                    height: 320
                    WindowFrame {
                        NoteListSkeleton { x: 12; y: 12; width: parent.width - 24; rows: 5 }
                    }
                    MockCard {
                        objectName: "sidebarPromo"
                        x: 8
                        y: 320 - 8 - height
                        width: 114
                        leftPadding: 8; rightPadding: 8; topPadding: 8; bottomPadding: 8
                        radius: 10
                        fill: root.promoFill
                        border: root.promoBorder
                        ColumnLayout {
                            width: parent.width
                            spacing: 6
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                BellBadge { side: 20; glyphSize: 10; Layout.alignment: Qt.AlignVCenter }
                                Label {
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: qsTr("Auto-detect your meetings")
                                    font.pixelSize: 10
                                    font.weight: Font.DemiBold
                                }
                            }
                            Paragraph { text: qsTr("Reminder to record Zoom or Teams calls."); font.pixelSize: 9 }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                Pill { label: qsTr("Turn on"); pillHeight: 20; padding: 10; textSize: 10 }
                                Label { text: qsTr("Later"); font.pixelSize: 10; font.weight: Font.Medium; color: Theme.token("textMuted", false) }
                            }
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Design

// The 48-point strip over the dashboard: the search pill centred, then the
// "New note" button and the settings circle at the trailing edge.
Rectangle {
    id: bar
    objectName: "dashboardTopBar"
    property bool recordEnabled: true
    property bool isStarting: false
    property bool showSettingsButton: true
    // Shown in a tooltip on the disabled New note button, when given.
    property string recordDisabledHelp: ""
    // A "plus" before "New note".
    property bool newNoteSymbols: false
    // The update accessory after New note rather than first.
    property bool updateAfterNewNote: false
    // A search field in the pill, in place of the button that opens the
    // palette: the text and the focus are the creator's to bind.
    property bool inlineSearch: false
    property string query: ""
    property bool searchFocused: false
    readonly property bool searchActive: searchFocused || query !== ""
    function clearSearch(keepFocus) {
        query = ""
        searchFocused = keepFocus
    }
    // Placed first and second among the trailing controls when given.
    property Component updateAccessory: null
    property Component downloadAccessory: null
    signal openSearch()
    signal newNote()
    signal openSettings()
    height: 48
    color: Theme.appBackground

    // The Ctrl K hint at the pill's trailing end; only drawn, the window's
    // shortcut does the work.
    component ShortcutHint: Rectangle {
        anchors.right: parent.right; anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: hint.implicitWidth + 16; height: 26; radius: 13
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.pillBorder
        Row {
            id: hint
            anchors.centerIn: parent
            spacing: 4
            Text {
                text: qsTr("Ctrl")
                textFormat: Text.PlainText
                font.pixelSize: 10; font.weight: Font.Medium
                color: Theme.textBody
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "K"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textMuted
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }

    Rectangle {
        id: pill
        objectName: "searchPill"
        visible: !bar.inlineSearch
        anchors.centerIn: parent
        width: 380; height: 32; radius: 16
        color: pillHover.hovered ? Theme.chipBackground : Theme.surfaceMuted
        border.width: 1
        border.color: Theme.pillBorder
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
        HoverHandler { id: pillHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: bar.openSearch() }
        Row {
            anchors.left: parent.left; anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 13; color: Theme.textBadge }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Search")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textMuted
            }
        }
        ShortcutHint {}
    }

    Rectangle {
        id: fieldPill
        objectName: "inlineSearchPill"
        visible: bar.inlineSearch
        anchors.centerIn: parent
        width: 380; height: 32; radius: 16
        color: Theme.surfaceMuted
        border.width: 1
        border.color: bar.searchActive ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.25)
                                       : Theme.pillBorder
        Icon {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"; size: 13; color: Theme.textBadge
        }
        TextField {
            id: field
            objectName: "searchField"
            x: 35
            width: parent.width - x - (clear.visible ? clear.width + 10 : 10)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: qsTr("Search")
            Accessible.name: qsTr("Search")
            Accessible.ignored: !visible
            font.pixelSize: 14
            color: Theme.textPrimary
            placeholderTextColor: Theme.textMuted
            background: null
            leftPadding: 0; rightPadding: 0
            text: bar.query
            onTextEdited: bar.query = text
            onActiveFocusChanged: if (bar.searchFocused !== activeFocus) bar.searchFocused = activeFocus
            Keys.onEscapePressed: bar.clearSearch(false)
        }
        Connections {
            target: bar
            function onSearchFocusedChanged() {
                if (bar.searchFocused)
                    field.forceActiveFocus()
                else if (field.activeFocus)
                    field.focus = false
            }
        }
        Item {
            id: clear
            objectName: "searchClear"
            visible: bar.query !== ""
            anchors.right: parent.right; anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 16; height: 16
            Icon {
                anchors.centerIn: parent
                name: "xmark.circle.fill"; size: 13
                color: clearHover.hovered ? Theme.textBody : Theme.textMuted
            }
            HoverHandler { id: clearHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: bar.clearSearch(true) }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Clear search")
            Accessible.onPressAction: bar.clearSearch(true)
            Accessible.ignored: !visible
        }
        // Idle: the placeholder row over the field; a click starts editing.
        Rectangle {
            objectName: "searchIdleOverlay"
            anchors.fill: parent
            visible: !bar.searchActive
            radius: 16
            color: idleHover.hovered ? Theme.chipBackground : Theme.surfaceMuted
            border.width: 1
            border.color: Theme.pillBorder
            Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
            Row {
                anchors.left: parent.left; anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "magnifyingglass"; size: 13; color: Theme.textBadge }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Search")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.textMuted
                }
            }
            ShortcutHint { objectName: "idleShortcutHint" }
            HoverHandler { id: idleHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: bar.searchFocused = true }
        }
        // While editing, a press anywhere else ends the search once it has
        // done its own work.
        OutsideClickWatch {
            id: outsideWatch
            objectName: "outsideClickWatch"
            area: fieldPill
            active: bar.inlineSearch && bar.searchFocused && fieldPill.visible
            onClickedOutside: bar.clearSearch(false)
        }
    }

    Row {
        objectName: "trailingControls"
        anchors.right: parent.right; anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Loader {
            objectName: "updateAccessory"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.updateAccessory !== null && !bar.updateAfterNewNote
            // An accessory that draws nothing takes no gap in the row.
            visible: active && implicitWidth > 0
            sourceComponent: bar.updateAccessory
        }
        Loader {
            objectName: "downloadAccessory"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.downloadAccessory !== null
            visible: active && implicitWidth > 0
            sourceComponent: bar.downloadAccessory
        }
        Item {
            width: newNote.width
            height: newNote.height
            anchors.verticalCenter: parent.verticalCenter
            PillButton {
                id: newNote
                objectName: "newNoteButton"
                height: 32
                iconBadge: bar.newNoteSymbols && !bar.isStarting ? "plus" : ""
                text: bar.isStarting ? qsTr("Starting…") : qsTr("New note")
                enabled: bar.recordEnabled && !bar.isStarting
                onClicked: bar.newNote()
            }
            // Beside the button, which hears no pointer while disabled.
            HoverTip {
                objectName: "recordDisabledTip"
                text: bar.recordDisabledHelp
                active: bar.recordDisabledHelp !== "" && !bar.recordEnabled && !bar.isStarting
                alignment: Qt.AlignRight
                edgeInset: 24
            }
        }
        Loader {
            objectName: "updateAccessoryAfter"
            anchors.verticalCenter: parent.verticalCenter
            active: bar.updateAccessory !== null && bar.updateAfterNewNote
            visible: active && implicitWidth > 0
            sourceComponent: bar.updateAccessory
        }
        Rectangle {
            objectName: "settingsButton"
            visible: bar.showSettingsButton
            width: 32; height: 32; radius: 16
            color: settingsHover.hovered ? Theme.chipBackground : "transparent"
            border.width: 1
            border.color: Theme.pillBorder
            Icon { anchors.centerIn: parent; name: "gearshape"; size: 14; color: Theme.textSecondary }
            HoverHandler { id: settingsHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: bar.openSettings() }
            HoverTip { objectName: "settingsTip"; text: qsTr("Settings"); alignment: Qt.AlignRight }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Settings")
            Accessible.onPressAction: bar.openSettings()
            Accessible.ignored: !visible
        }
    }
}

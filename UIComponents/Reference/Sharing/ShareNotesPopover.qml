pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants
import Velmora.Reference.Sharing

// "Share notes" for one note: a field that finds canned people or takes an
// address, the note's participants in one step, the people with access and
// their roles, the link's scope and "Copy link". Nothing leaves the
// popover; a new one starts with the owner alone.
Rectangle {
    id: popover
    objectName: "shareNotesPopover"
    property ParticipantsDirectory store: null
    property string noteId: ""
    readonly property ShareModel viewModel: share
    // Where the search row ends: the catch layer and the dropdown start below it.
    readonly property real searchRowBottom: header.height + 1 + 16 + share.searchRowHeight

    width: 380
    implicitWidth: 380
    implicitHeight: Math.max(column.implicitHeight, share.showSuggestions ? searchRowBottom + 9 + share.dropdownHeight + 56 : 0)
    height: implicitHeight
    radius: 9
    color: Theme.controlSurface

    ShareModel {
        id: share
        store: popover.store
        noteId: popover.noteId
    }
    Component.onCompleted: share.appear()
    // The model drops the field's focus (a grant, a tap beside the list).
    Connections {
        target: share
        function onSearchFocusedChanged() {
            if (!share.searchFocused && field.activeFocus)
                popover.forceActiveFocus()
        }
    }

    Column {
        id: column
        width: parent.width
        Item {
            id: header
            width: parent.width
            height: headerText.implicitHeight + 28
            Text {
                id: headerText
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Share notes")
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }
        Column {
            id: body
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            spacing: 14

            Row {
                id: searchRow
                objectName: "shareSearchRow"
                width: parent.width
                height: share.searchRowHeight
                spacing: 10
                ContinuousRectangle {
                    id: fieldBox
                    objectName: "shareFieldBox"
                    width: parent.width - inviteButton.width - parent.spacing
                    height: parent.height
                    radius: 12
                    color: Theme.appBackground
                    borderWidth: field.activeFocus ? 1.5 : 1
                    borderColor: field.activeFocus ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.5)
                                                   : Theme.cardBorder
                    TextInput {
                        id: field
                        objectName: "shareField"
                        x: 14
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 14
                        color: Theme.textPrimary
                        clip: true
                        text: share.query
                        onTextEdited: share.query = text
                        onActiveFocusChanged: share.searchFocused = activeFocus
                        onAccepted: share.submitInvite()
                        Text {
                            anchors.fill: parent
                            visible: field.text.length === 0
                            text: qsTr("Search people, folders, or emails")
                            font: field.font
                            color: Theme.textPlaceholder
                            elide: Text.ElideRight
                        }
                    }
                }
                AbstractButton {
                    id: inviteButton
                    objectName: "shareInviteButton"
                    height: parent.height
                    width: inviteText.implicitWidth + 36
                    enabled: share.canInvite
                    onClicked: share.submitInvite()
                    HoverHandler { cursorShape: inviteButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
                    background: ContinuousRectangle {
                        capsule: true
                        color: share.canInvite ? Theme.velmoraBlue : Theme.chipBackground
                    }
                    // Reached by id, so it is built at once.
                    contentItem: Item { // qmllint disable deferred-property-id
                        Text {
                            id: inviteText
                            anchors.centerIn: parent
                            text: qsTr("Share")
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: share.canInvite ? "#FFFFFF" : Theme.textMuted
                        }
                    }
                }
            }

            AbstractButton {
                id: internalChip
                objectName: "internalParticipantsChip"
                visible: share.showsInternalChip
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                hoverEnabled: true
                onClicked: share.shareWithEveryone()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Share with everyone in this meeting")
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: ContinuousRectangle { capsule: true; color: Theme.chipBackground }
                contentItem: Row {
                    spacing: 6
                    Icon { name: "plus"; size: 11; lineWidth: 2.5; color: Theme.textBody; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Internal participants")
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.textBody
                    }
                }
            }

            Column {
                objectName: "accessList"
                width: parent.width
                topPadding: 2
                spacing: 14
                Repeater {
                    objectName: "accessRows"
                    model: share.access
                    delegate: Item {
                        id: grantRow
                        required property string key
                        required property string name
                        required property bool isMe
                        required property string address
                        required property url photoURL
                        required property int role
                        required property string roleLabel
                        readonly property bool owner: role === ShareModel.ShareRole.owner
                        objectName: "accessRow-" + key
                        width: parent.width
                        height: 36
                        Avatar {
                            id: grantAvatar
                            anchors.verticalCenter: parent.verticalCenter
                            size: 36
                            name: grantRow.name
                            isMe: grantRow.isMe
                            photoURL: grantRow.photoURL
                        }
                        SharePersonColumn {
                            x: 36 + 11
                            width: parent.width - x - 8 - (grantRow.owner ? ownerText.width : roleChip.width)
                            anchors.verticalCenter: parent.verticalCenter
                            name: grantRow.name
                            isMe: grantRow.isMe
                            address: grantRow.address
                        }
                        Text {
                            id: ownerText
                            objectName: "ownerLabel"
                            visible: grantRow.owner
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            rightPadding: 2
                            text: grantRow.roleLabel
                            font.pixelSize: 13
                            color: Theme.textMuted
                        }
                        ShareHoverChip {
                            id: roleChip
                            objectName: "roleChip"
                            visible: !grantRow.owner
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            topPadding: 6
                            bottomPadding: 6
                            onClicked: share.openRoleMenuFor = grantRow.key
                            contentItem: Row {
                                spacing: 4
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: grantRow.roleLabel
                                    font.pixelSize: 13
                                    color: Theme.textSecondary
                                }
                                Icon { name: "chevron.down"; size: 9; lineWidth: 2.5; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        ArrowPopover {
                            id: roleMenu
                            objectName: "roleMenu"
                            anchorItem: roleChip
                            arrowEdge: Qt.BottomEdge
                            readonly property bool wanted: share.openRoleMenuFor === grantRow.key
                            onWantedChanged: wanted ? open() : close()
                            onClosed: if (share.openRoleMenuFor === grantRow.key) share.openRoleMenuFor = ""
                            Column {
                                padding: 6
                                width: 200 + 12
                                ShareMenuRow {
                                    objectName: "roleCanView"
                                    width: 200
                                    label: qsTr("Can view")
                                    selected: grantRow.role === ShareModel.ShareRole.canView
                                    onClicked: share.setRole(grantRow.key, ShareModel.ShareRole.canView)
                                }
                                ShareMenuRow {
                                    objectName: "roleCanEdit"
                                    width: 200
                                    label: qsTr("Can edit")
                                    selected: grantRow.role === ShareModel.ShareRole.canEdit
                                    onClicked: share.setRole(grantRow.key, ShareModel.ShareRole.canEdit)
                                }
                                Item {
                                    width: 200
                                    height: 9
                                    Rectangle { y: 4; width: parent.width; height: 1; color: Theme.border }
                                }
                                ShareMenuRow {
                                    objectName: "removeAccess"
                                    width: 200
                                    symbol: "trash"
                                    label: qsTr("Remove access")
                                    destructive: true
                                    onClicked: share.removeAccess(grantRow.key)
                                }
                            }
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }
        Item {
            id: footer
            width: parent.width
            height: copyButton.height + 24
            ShareHoverChip {
                id: scopeChip
                objectName: "scopeChip"
                // What the copy button leaves; the scope's words give way first.
                readonly property real room: footer.width - 32 - copyButton.width - 8 + 10
                // Drawn 10 to the left of its place, so its label lines up with the rows.
                x: 16 - 10
                anchors.verticalCenter: parent.verticalCenter
                topPadding: 7
                bottomPadding: 7
                onClicked: share.showScopeMenu = !share.showScopeMenu
                // Reached by id, so it is built at once.
                contentItem: Row { // qmllint disable deferred-property-id
                    id: scopeRow
                    spacing: 7
                    Icon { id: scopeSymbol; objectName: "scopeSymbol"; name: share.scopeIcon; size: 13; color: Theme.textBody; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "scopeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        // From the room, never from the chip's own width, which follows this one.
                        width: Math.max(0, Math.min(implicitWidth, scopeChip.room - scopeChip.leftPadding - scopeChip.rightPadding
                                                                   - scopeSymbol.width - scopeChevron.width - 2 * scopeRow.spacing))
                        text: share.scopeLabel
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.textBody
                    }
                    Icon { id: scopeChevron; objectName: "scopeChevron"; name: "chevron.down"; size: 9; lineWidth: 2.5; color: Theme.textBody; anchors.verticalCenter: parent.verticalCenter }
                }
            }
            ArrowPopover {
                id: scopeMenu
                objectName: "scopeMenu"
                anchorItem: scopeChip
                arrowEdge: Qt.BottomEdge
                readonly property bool wanted: share.showScopeMenu
                onWantedChanged: wanted ? open() : close()
                onClosed: share.showScopeMenu = false
                Column {
                    padding: 6
                    width: 300 + 12
                    ShareMenuRow {
                        objectName: "scopeAnyone"
                        width: 300
                        symbol: "globe"
                        label: share.labelForScope(ShareModel.LinkScope.anyone)
                        selected: share.scope === ShareModel.LinkScope.anyone
                        onClicked: share.chooseScope(ShareModel.LinkScope.anyone)
                    }
                    ShareMenuRow {
                        objectName: "scopeInvited"
                        width: 300
                        symbol: "lock"
                        label: share.labelForScope(ShareModel.LinkScope.invited)
                        selected: share.scope === ShareModel.LinkScope.invited
                        onClicked: share.chooseScope(ShareModel.LinkScope.invited)
                    }
                }
            }
            AbstractButton {
                id: copyButton
                objectName: "copyLinkButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 14
                rightPadding: 14
                topPadding: 8
                bottomPadding: 8
                onClicked: share.copyShareLink()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: ContinuousRectangle {
                    capsule: true
                    color: Theme.controlSurface
                    borderWidth: 1
                    borderColor: Theme.pillBorder
                }
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: share.copied ? "checkmark" : "link"
                        size: 12
                        lineWidth: 2.2
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "copyLinkText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: share.copied ? qsTr("Copied") : qsTr("Copy link")
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.textPrimary
                    }
                }
            }
        }
    }

    // Over the column while suggestions show: a tap beside the list closes it.
    MouseArea {
        objectName: "suggestionsCatch"
        visible: share.showSuggestions
        y: popover.searchRowBottom + 1
        width: parent.width
        height: parent.height - y
        onClicked: share.dismissSuggestions()
    }
    Item {
        objectName: "suggestionDropdown"
        visible: share.showSuggestions
        x: 16
        y: popover.searchRowBottom + 9
        width: 348
        height: share.dropdownHeight
        ShadowLayer { source: dropdownFill; color: Qt.rgba(0, 0, 0, 0.16); blur: 18; offsetY: 8 }
        ContinuousRectangle {
            id: dropdownFill
            anchors.fill: parent
            radius: 12
            color: Theme.controlSurface
            borderWidth: 1
            borderColor: Theme.cardBorder
        }
        Flickable {
            id: dropdownList
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            contentHeight: suggestionColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: dropdownList.contentHeight > dropdownList.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            Column {
                id: suggestionColumn
                width: dropdownList.width
                topPadding: 3
                bottomPadding: 3
                Repeater {
                    objectName: "suggestionRows"
                    model: share.suggestions
                    delegate: AbstractButton {
                        id: suggestion
                        required property var modelData
                        objectName: "shareSuggestion-" + modelData.name
                        width: suggestionColumn.width
                        height: share.rowHeight
                        hoverEnabled: true
                        // The field keeps the focus through the press, so the list stays for the release.
                        focusPolicy: Qt.NoFocus
                        onClicked: share.grantSuggestion(modelData.id)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        background: ContinuousRectangle {
                            radius: 8
                            color: suggestion.hovered ? Theme.chipBackground : "transparent"
                        }
                        contentItem: Item {
                            Avatar {
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                size: 36
                                name: suggestion.modelData.name
                            }
                            SharePersonColumn {
                                x: 10 + 36 + 11
                                width: parent.width - x - 18
                                anchors.verticalCenter: parent.verticalCenter
                                name: suggestion.modelData.name
                                address: suggestion.modelData.address
                            }
                        }
                    }
                }
            }
        }
    }
}

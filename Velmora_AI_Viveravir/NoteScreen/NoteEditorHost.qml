import QtQuick

// Hosts whichever notes editor the page was given (the plain canvas until
// the markdown editor comes) and wires it to its owner.
Loader {
    id: host
    property Component editor
    property string text: ""
    property string placeholder: qsTr("Write notes")
    property string documentId: ""
    property string attachmentsDirectory: ""
    property bool isEditable: true
    // An editor that pads its own text fills its box; others are inset.
    // The editor is any component: the lint cannot know its members.
    readonly property bool ownsInsets: item !== null && item.ownsInsets === true // qmllint disable type
    signal edited(string text)
    signal typed()
    sourceComponent: editor
    // qmllint disable type
    onLoaded: {
        item.edited.connect(host.edited)
        if (item.typed)
            item.typed.connect(host.typed)
    }
    // qmllint enable type
    Binding { target: host.item; property: "text"; value: host.text; when: host.item !== null }
    Binding { target: host.item; property: "placeholder"; value: host.placeholder; when: host.item !== null }
    Binding { target: host.item; property: "documentId"; value: host.documentId; when: host.item !== null }
    Binding { target: host.item; property: "attachmentsDirectory"; value: host.attachmentsDirectory; when: host.item !== null }
    Binding { target: host.item; property: "isEditable"; value: host.isEditable; when: host.item !== null }
}

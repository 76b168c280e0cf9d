import QtQuick
import Velmora.Reference.DesignSystem

// One of the page's sections, in the page's column: its anchor's title and
// description over its content, and its top edge in the scrolled content,
// told to the page's model whenever the layout moves it.
Section {
    id: section
    required property int anchor
    required property DesignSystemViewModel tracker
    readonly property real sectionTop: y + (parent ? parent.y : 0)

    objectName: "designSection_" + anchor
    width: parent ? parent.width : 0
    title: tracker.title(anchor)
    subtitle: tracker.description(anchor)
    onSectionTopChanged: tracker.setSectionTop(anchor, sectionTop)
    Component.onCompleted: tracker.setSectionTop(anchor, sectionTop)
}

import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.DashboardPage

// The faint picture behind the compact first-run page, under a glow of the
// page's background that keeps the texts readable. Without the picture only
// the glow is drawn.
Item {
    id: backdrop
    objectName: "emptyStateBackdrop"
    implicitWidth: 620
    implicitHeight: 421
    Accessible.ignored: true

    Image {
        objectName: "emptyStateBackdropPicture"
        anchors.centerIn: parent
        width: 620
        height: 421
        visible: source.toString() !== "" // qmllint disable type
        source: NoteCardStyle.emptyStateBackdrop()
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        opacity: Theme.dark ? 0.18 : 1
    }
    Shape {
        anchors.centerIn: parent
        width: 480
        height: 480
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 240; centerY: 240; centerRadius: 240
                focalX: 240; focalY: 240; focalRadius: 0
                GradientStop { position: 0; color: Theme.appBackground }
                GradientStop { position: 1; color: Qt.rgba(Theme.appBackground.r, Theme.appBackground.g, Theme.appBackground.b, 0) }
            }
            PathAngleArc { centerX: 240; centerY: 240; radiusX: 240; radiusY: 240; startAngle: 0; sweepAngle: 360 }
        }
    }
}

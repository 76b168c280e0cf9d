import QtQuick
import Velmora.Dictation

// One zone of the notch bar: one piece of content at a time. A new identity
// dissolves the old content out and the new one in.
Item {
    id: zone
    property string zoneID
    property bool trailing: false
    property Component content
    property NotchZoneContent current: null
    width: 200
    height: 47

    function swap(animated) {
        if (current)
            current.leave()
        current = content.createObject(zone, {zoneID: zone.zoneID, trailing: zone.trailing})
        if (animated)
            current.enter()
    }
    onZoneIDChanged: if (content) swap(true)
    Component.onCompleted: swap(false)
}

import QtQuick
import Velmora.Reference.Kit

// The folders section: four folder icons, one with an emoji on the neutral tile.
Column {
    id: section
    objectName: "folderSpecimens"
    spacing: 20

    Specimen {
        width: section.width
        name: "FolderIcon"
        file: "Views/FolderChrome"
        Row {
            spacing: 18
            FolderIcon { objectName: "folderEngineering"; anchors.verticalCenter: parent.verticalCenter; colorHex: "3B82F6"; symbol: "hammer.fill"; size: 20 }
            FolderIcon { objectName: "folderDesign"; anchors.verticalCenter: parent.verticalCenter; colorHex: "8B5CF6"; symbol: "paintbrush.fill"; size: 20 }
            FolderIcon { objectName: "folderPersonal"; anchors.verticalCenter: parent.verticalCenter; colorHex: "B59A5B"; symbol: ""; emoji: "\u{1F331}"; size: 20 }
            FolderIcon { objectName: "folderBig"; anchors.verticalCenter: parent.verticalCenter; colorHex: "10B981"; symbol: "star.fill"; size: 32 }
        }
    }
}

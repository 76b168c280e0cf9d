import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads
import Velmora.Reference.States

// Value 1: the docked strip under the top bar; its Hide is drawn only.
DownloadStrip {
    title: qsTr("Setting up summaries")
    status: qsTr("Downloading summary AI · %1 · %2").arg(BackgroundDownload.sizeLabel(progress))
                                                    .arg(BackgroundDownload.etaLabel(progress))
    note: BackgroundDownload.percentLabel(progress) + qsTr(" · Recording works now — summaries turn on when this finishes.")
}

import QtQuick
import Velmora.Design
import Velmora.Reference.States
import Velmora.ModelDownloadViews

// Value 5 in the top bar: a 22-point ring with its number inside.
SummaryProgressRing {
    size: 22
    line: 3
    showPercent: true
    label: BackgroundDownload.ringNumber(progress)
    labelScale: 0.3
    labelColor: Theme.textSecondary
}

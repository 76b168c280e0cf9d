import QtQuick
import QtQuick.Shapes
import Velmora.Design

// A small mark for each assistant, drawn: a warm sunburst, a one-colour
// ring (black on light, white on dark) and a teal asterisk.
Item {
    id: icon
    property string providerRaw: "claude"
    property real size: 15
    width: size
    height: size

    readonly property color tint: providerRaw === "chatGPT" ? (Theme.dark ? "#FFFFFF" : "#000000")
                                 : providerRaw === "perplexity" ? "#20808D" : "#D97757"
    readonly property real c: size / 2
    readonly property real r: size / 2 - 1

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: icon.tint
            strokeWidth: Math.max(1.2, icon.size / 9)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg {
                path: {
                    const c = icon.c, r = icon.r
                    let d = ""
                    if (icon.providerRaw === "chatGPT") {
                        // A ring with three petals inside.
                        d += `M ${c + r} ${c} A ${r} ${r} 0 1 1 ${c - r} ${c} A ${r} ${r} 0 1 1 ${c + r} ${c} `
                        for (let i = 0; i < 3; ++i) {
                            const a = i * 2 * Math.PI / 3 - Math.PI / 2
                            d += `M ${c} ${c} L ${c + Math.cos(a) * r * 0.6} ${c + Math.sin(a) * r * 0.6} `
                        }
                    } else {
                        const spokes = icon.providerRaw === "perplexity" ? 6 : 10
                        for (let i = 0; i < spokes; ++i) {
                            const a = i * 2 * Math.PI / spokes
                            const inner = icon.providerRaw === "perplexity" ? 0 : r * 0.25
                            d += `M ${c + Math.cos(a) * inner} ${c + Math.sin(a) * inner} L ${c + Math.cos(a) * r} ${c + Math.sin(a) * r} `
                        }
                    }
                    return d
                }
            }
        }
    }
}

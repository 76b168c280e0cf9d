import QtQuick
import QtQuick.Shapes

// The ask bar's ring: an angular sweep through the brand's blues, from the
// centre of the shape it paints (set centerX and centerY).
ConicalGradient {
    angle: 0
    GradientStop { position: 0.00; color: "#146BF5" }
    GradientStop { position: 0.07; color: "#00D9FF" }
    GradientStop { position: 0.13; color: "#0D59E0" }
    GradientStop { position: 0.22; color: "#2E94FA" }
    GradientStop { position: 0.31; color: "#0547CC" }
    GradientStop { position: 0.40; color: "#00B8F2" }
    GradientStop { position: 0.48; color: "#1A66EB" }
    GradientStop { position: 0.57; color: "#6140D9" }
    GradientStop { position: 0.63; color: "#0F8CF7" }
    GradientStop { position: 0.74; color: "#00E5FA" }
    GradientStop { position: 0.82; color: "#1F52C7" }
    GradientStop { position: 0.91; color: "#4733CC" }
    GradientStop { position: 1.00; color: "#146BF5" }
}

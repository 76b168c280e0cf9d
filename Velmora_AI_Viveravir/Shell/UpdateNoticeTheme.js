.pragma library

// The update notice's colours, light and dark. They stand in for the design
// tokens of the same roles and are kept here, in one place, until those land.
var palette = {
    brandBlue:          ["#1A56DB", "#1A56DB"],
    brandTint:          ["#E6F1FB", "#1B2B45"],
    primaryText:        ["#111827", "#F2F2F7"],
    strongText:         ["#1F2937", "#E5E5E7"],
    secondaryText:      ["#4B5563", "#B0B0B5"],
    tertiaryText:       ["#717680", "#8E8E93"],
    mutedSurface:       ["#F9FAFB", "#2A2A2C"],
    mutedSurfaceHover:  ["#F3F4F6", "#2C2C2E"],
    cardSurface:        ["#FFFFFF", "#1C1C1E"],
    border:             ["#E5E7EB", "#3A3A3C"],
    hairline:           ["#E9EAEB", "#38383A"]
}

function color(role, dark) {
    return palette[role][dark ? 1 : 0]
}

// The hover ease-out and the notice's own show/hide ease-out, in ms.
var hoverDuration = 140
var noticeDuration = 200

import QtQuick
import Velmora.Design

// The application's pill with the kit's badge symbol (11 medium, 15 large);
// its motion comes from the kit's table.
PillButton {
    badgeSymbolSize: large ? 15 : 11
}

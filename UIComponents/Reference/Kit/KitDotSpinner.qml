import QtQuick
import Velmora.Design

// The application's text spinner as the kit places it: it speaks its label,
// else "Loading".
DotSpinner {
    accessible: true
}

import QtQuick
import Velmora.Design

// The application's arc as the kit draws it: 72 % of the circle, still
// while motion is reduced, and it speaks "Loading".
InlineSpinner {
    arcFraction: 0.72
    reduceMotion: Theme.reduceMotion
    accessible: true
}

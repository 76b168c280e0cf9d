import QtQuick
import Velmora.Design

// A particle field filling its space: rising soft dots of `color`.
ParticleField {
    running: visible
}

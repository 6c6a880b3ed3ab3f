// The indeterminate loader: the brand mark's tiles light in build order in a
// 2.4 s loop from the shared clock; the resting mark with reduce motion.
// size: "inline" (14), "section" (28), "large" (64); side for any other.
import QtQuick
import Velmora.Design

LedgerLoaderCanvas {
    id: loader
    property string label: ""
    time: Motion.now
    reduceMotion: Motion.reduceMotion
    width: side
    height: side
    Accessible.role: Accessible.Animation
    Accessible.name: label

    MotionHold { running: !loader.reduceMotion }
}

// The scan card's matched place, put inside each card that shows the scan
// (the Overview's focused card while scanning, its compact card with the
// results): every card notes its scene rectangle in the shared `space`; a card
// that appears while another one was noted there takes over and glides from
// that card's rectangle to its own (centre to centre, scaled evenly from the
// old width, so its contents keep their shape) on the mode change's curve, and the card it took over from is hidden
// at once. Inactive (under reduce motion, or for a card without a match) the
// card simply appears in its place.
import QtQuick
import Velmora.Design

Item {
    id: match
    // A ScanCardSpace shared by the places of one page.
    property ScanCardSpace space: null
    property bool active: true
    property bool reduceMotion: Motion.reduceMotion
    readonly property Item card: parent
    // The clock time the glide began, and the rectangle it began from.
    property var start: null  // untyped: a time on the motion clock, or null before it starts
    property rect from: Qt.rect(0, 0, 0, 0)
    readonly property bool gliding: start !== null && !ModeChange.settledAt(start, reduceMotion, Motion.now)
    readonly property real progress: gliding ? ModeChange.progressAt(start, reduceMotion, Motion.now) : 1
    readonly property bool handedOver: active && space !== null && space.owner !== null && space.owner !== match
                                       && wasOwner
    property bool wasOwner: false

    visible: false

    // The card's rectangle in the scene, its own glide left out.
    function place() {
        if (!card || !card.parent) return Qt.rect(0, 0, 0, 0)
        return card.parent.mapToItem(null, card.x, card.y, card.width, card.height)
    }
    function note() {
        if (!active || !space || space.owner !== match || !card || card.width <= 0 || card.height <= 0) return
        space.frame = place()
    }

    Component.onCompleted: {
        if (card) card.transform = [resize, glide]
        if (!active || !space) return
        // From the card shown now, or from one that went away this very moment.
        const other = space.owner !== null ? space.owner !== match : space.leftAt === Motion.now
        if (other && space.frame.width > 0 && space.frame.height > 0) {
            from = space.frame
            start = Motion.now
        }
        space.owner = match
        space.leftAt = -1
        wasOwner = true
        Qt.callLater(note)
    }
    Component.onDestruction: {
        if (!space || space.owner !== match) return
        space.owner = null
        space.leftAt = Motion.now
    }

    Connections {
        target: match.card
        function onXChanged() { match.note() }
        function onYChanged() { match.note() }
        function onWidthChanged() { match.note() }
        function onHeightChanged() { match.note() }
    }

    Binding {
        target: match.card
        property: "opacity"
        value: 0
        when: match.handedOver
    }
    MotionHold { item: match.card; running: match.gliding }

    // Offsets from the card's own place back to where the glide began.
    readonly property rect target: {
        Motion.now
        return gliding ? place() : Qt.rect(0, 0, 0, 0)
    }
    Translate {
        id: glide
        x: match.gliding ? (match.from.x + match.from.width / 2 - match.target.x - match.target.width / 2)
                           * (1 - match.progress) : 0
        y: match.gliding ? (match.from.y + match.from.height / 2 - match.target.y - match.target.height / 2)
                           * (1 - match.progress) : 0
    }
    Scale {
        id: resize
        origin.x: match.card ? match.card.width / 2 : 0
        origin.y: match.card ? match.card.height / 2 : 0
        xScale: match.gliding && match.target.width > 0
                ? 1 + (match.from.width / match.target.width - 1) * (1 - match.progress) : 1
        yScale: xScale
    }
}

// A highlight's drawing on the What's New card: the kind's scene and timing
// from WhatsNewArtKinds on its own art clock, framed 520 x 240, shown to
// accessibility as one image described by the kind's sentence, nothing of
// what the scene is drawn with listed beside it. It keeps no
// state of its own: the card gives each page a new one, and with it a new
// clock that starts at 0.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: whatsNewArt
    objectName: "whatsNewArt"
    // The highlight's kind by its raw value ("storage", "ai", ...).
    property string art: "generic"
    readonly property var kind: WhatsNewArtKinds.kind(art)  // untyped: a JavaScript object
    readonly property alias clock: clock
    readonly property alias scene: scene.item
    width: 520
    height: 240

    Accessible.role: Accessible.Graphic
    Accessible.name: kind.sentence
    HiddenFromAccessibility { target: whatsNewArt }

    ArtClock {
        id: clock
        anchors.centerIn: parent
        entrance: whatsNewArt.kind.entrance
        period: whatsNewArt.kind.period
        restLoop: whatsNewArt.kind.restLoop

        Loader {
            id: scene
            width: 520
            height: 240
            source: whatsNewArt.kind.scene
            onLoaded: item.t = Qt.binding(function () { return clock.time })
        }
    }
}

// The product name as a logotype: a heavy "vel" and a light "mora" in the
// brand face, touching, on one line at their own size whatever the parent
// offers; one element "Velmora" for assistive technologies.
import QtQuick
import Velmora.Design

Row {
    id: mark
    property real size: 15
    property string tone: "onDark"   // "onDark" or "onLight"
    property real trackingEm: 0
    readonly property real tracking: size * trackingEm
    readonly property font heavy: Theme.brandFont(size, 750)
    readonly property font light: Theme.brandFont(size, 350)

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Velmora")

    // The brand palette's foregrounds: fg and fg2 on dark, lightFg and lightFg2 on light.
    Text {
        objectName: "wordmarkVel"
        anchors.verticalCenter: parent.verticalCenter
        text: "vel"
        textFormat: Text.PlainText
        maximumLineCount: 1
        font.family: mark.heavy.family
        font.pixelSize: mark.heavy.pixelSize
        font.weight: mark.heavy.weight
        font.letterSpacing: mark.tracking
        color: mark.tone === "onLight" ? "#09090B" : "#FAFAFA"
        Accessible.ignored: true
    }
    Text {
        objectName: "wordmarkMora"
        anchors.verticalCenter: parent.verticalCenter
        text: "mora"
        textFormat: Text.PlainText
        maximumLineCount: 1
        font.family: mark.light.family
        font.pixelSize: mark.light.pixelSize
        font.weight: mark.light.weight
        font.letterSpacing: mark.tracking
        color: mark.tone === "onLight" ? "#6B6B76" : "#9F9FA9"
        Accessible.ignored: true
    }
}

// A tour item's icon (38 x 38): the feature's symbol on a soft accent tile,
// with the timer ring around it filled to `progress`.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: icon
    property string symbol: ""
    property real progress: 0
    property bool isActive: false
    width: 38
    height: 38

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: Theme.colors.accentSoft
        opacity: icon.isActive ? 1 : 0.6
    }
    Image {
        anchors.centerIn: parent
        sourceSize.width: 16
        sourceSize.height: 16
        source: SymbolImage.source(icon.symbol, icon.isActive ? Theme.colors.accentText : Theme.colors.fg2)
    }
    TimerRing {
        objectName: "timerRing"
        anchors.fill: parent
        radius: 11
        track: Theme.colors.line
        progress: Math.max(0, Math.min(1, icon.progress))
    }
}

// Who made a worktree: the agent's name on a rounded fill in its colours.
import QtQuick
import Velmora.Design
import Velmora.Features.Unused

Rectangle {
    id: badge
    property string agent: "manual"
    readonly property var style: UnusedTexts.agentBadge(agent)  // untyped: a JavaScript object
    readonly property color base: Theme.colors[style.fill]
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 3
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: Qt.rgba(base.r, base.g, base.b, base.a * style.fillOpacity)
    Text {
        id: label
        objectName: "agentLabel"
        anchors.centerIn: parent
        text: badge.style.label
        textFormat: Text.PlainText
        color: Theme.colors[badge.style.text]
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}

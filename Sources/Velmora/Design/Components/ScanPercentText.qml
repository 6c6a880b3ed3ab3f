// A running scan's percentage: the whole number, rounded down (0.999 reads 99,
// only 1 reads 100; below 0 or not a number reads 0), and a per cent sign at
// half the size. The figure changes in place (no rolling digits) in the
// tabular face, so its width holds. One accessible element: "42 percent".
import QtQuick
import Velmora.Design

Row {
    id: figure
    property real fraction: 0
    property real size: 44
    readonly property int percent: Percent.whole(isFinite(fraction) ? Math.min(fraction, 1) : 0)
    spacing: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 percent").arg(percent)

    Text {
        id: number
        objectName: "percentNumber"
        text: figure.percent
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.kpi.family
        font.pixelSize: figure.size
        font.weight: Font.Bold
        font.letterSpacing: -0.8
        Accessible.ignored: true
    }
    Text {
        anchors.baseline: number.baseline
        text: "%"
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font.family: Theme.fonts.kpi.family
        font.pixelSize: figure.size / 2
        font.weight: Font.DemiBold
        Accessible.ignored: true
    }
}

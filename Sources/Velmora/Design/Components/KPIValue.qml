// The large figure of a key-figure tile: a text shown as it is, or a byte
// count that rolls (CountUpBytes), in the key-figure font on one line that
// shrinks to 70 % before it is cut, with an optional accessory after it on
// the same baseline.
import QtQuick
import Velmora.Design

Row {
    id: value
    property string text: ""
    // A byte count in place of the text.
    property bool isBytes: false
    property double bytes: 0
    default property alias accessory: accessoryBox.data
    spacing: 8

    CountUpBytes {
        id: rolling
        objectName: "kpiBytes"
        visible: value.isBytes
        bytes: value.bytes
        color: Theme.colors.fg
        font.family: Theme.fonts.kpi.family
        font.pixelSize: Theme.fonts.kpi.pixelSize
        font.weight: Theme.fonts.kpi.weight
        font.letterSpacing: -0.5
        maximumLineCount: 1
    }
    Text {
        id: figure
        objectName: "kpiFigure"
        visible: !value.isBytes
        width: Math.min(implicitWidth, value.width > 0 ? value.width - accessoryBox.width
                                                          - (accessoryBox.width > 0 ? value.spacing : 0)
                                                       : implicitWidth)
        text: value.text
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.kpi.family
        font.pixelSize: Theme.fonts.kpi.pixelSize
        font.weight: Theme.fonts.kpi.weight
        font.letterSpacing: -0.5
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(Theme.fonts.kpi.pixelSize * 0.7)
        elide: Text.ElideRight
    }
    Item {
        id: accessoryBox
        objectName: "kpiAccessory"
        anchors.verticalCenter: value.isBytes ? rolling.verticalCenter : figure.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}

// A button's label: its text with the symbol beside it, tinted in the text's
// colour (leading, or trailing for a label that points on, as a chevron does),
// centred in the button.
import QtQuick
import Velmora

Item {
    id: label
    property string text: ""
    property string symbol: ""
    property bool symbolTrailing: false
    property color color: "white"
    property font font
    property int symbolSize: 13

    // From the parts' own sizes, so that the text's cut-off width (which
    // follows the width given) never feeds back into it.
    implicitWidth: (symbol !== "" ? symbolSize + row.spacing : 0) + textItem.implicitWidth
    implicitHeight: Math.max(symbol !== "" ? symbolSize : 0, textItem.implicitHeight)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        layoutDirection: label.symbolTrailing ? Qt.RightToLeft : Qt.LeftToRight
        Image {
            id: symbolImage
            objectName: "buttonSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: label.symbol !== ""
            width: label.symbolSize
            height: label.symbolSize
            sourceSize: Qt.size(label.symbolSize, label.symbolSize)
            source: label.symbol === "" ? ""
                : "image://symbol/" + label.symbol + "?color=" + encodeURIComponent(label.color.toString())
        }
        Text {
            id: textItem
            objectName: "buttonText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, label.width - (symbolImage.visible ? symbolImage.width + row.spacing : 0)))
            text: label.text
            textFormat: Text.PlainText
            color: label.color
            font: label.font
            elide: Text.ElideRight
        }
    }
}

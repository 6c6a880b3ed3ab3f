// A button's label: its text with the symbol beside it, tinted in the text's
// colour (leading, or trailing for a label that points on, as a chevron does),
// centred in the button; while `loading`, the inline loading mark leads it.
import QtQuick
import Velmora.Design

Item {
    id: root
    property string text: ""
    property string symbol: ""
    property bool symbolTrailing: false
    property color color: "white"
    property font font
    property int symbolSize: 13
    property bool loading: false
    // What the loading mark tells assistive technology.
    property string loadingLabel: qsTr("Loading")

    // From the parts' own sizes, so that the text's cut-off width (which
    // follows the width given) never feeds back into it.
    readonly property real leadWidth: (symbol !== "" ? symbolSize + row.spacing : 0)
                                      + (loading ? loader.width + row.spacing : 0)
    implicitWidth: leadWidth + textItem.implicitWidth
    implicitHeight: Math.max(symbol !== "" ? symbolSize : 0, loading ? loader.height : 0, textItem.implicitHeight)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        layoutDirection: root.symbolTrailing ? Qt.RightToLeft : Qt.LeftToRight
        LedgerLoader {
            id: loader
            objectName: "buttonLoader"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.loading
            size: "inline"
            label: root.loadingLabel
        }
        Image {
            id: symbolImage
            objectName: "buttonSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            width: root.symbolSize
            height: root.symbolSize
            sourceSize.width: root.symbolSize; sourceSize.height: root.symbolSize
            source: root.symbol === "" ? ""
                : SymbolImage.source(root.symbol, root.color)
        }
        Text {
            id: textItem
            objectName: "buttonText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - root.leadWidth))
            text: root.text
            textFormat: Text.PlainText
            color: root.color
            font: root.font
            elide: Text.ElideRight
        }
    }
}

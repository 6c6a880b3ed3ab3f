// One sortable column title of the Apps table: the title in capitals, brighter
// with an arrow ("chevron.up" ascending, "chevron.down" descending) when the
// table is sorted by it; a click anywhere in the cell sorts by it. `column`
// is a column map of AppsPageModel.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: header
    property var column: ({})  // untyped: a JavaScript object
    property bool trailing: false
    readonly property bool active: column.active === true
    signal clicked()

    implicitHeight: label.implicitHeight
    implicitWidth: titleRow.implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: column.tooltip || ""

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: header.clicked() }
    ToolTip.visible: hover.hovered
    ToolTip.text: column.tooltip || ""
    ToolTip.delay: 600

    Row {
        id: titleRow
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: header.trailing ? parent.right : undefined
        anchors.left: header.trailing ? undefined : parent.left
        spacing: 4
        Text {
            id: label
            objectName: "sortTitle"
            text: header.column.title || ""
            textFormat: Text.PlainText
            color: header.active ? Theme.colors.fg2 : Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
        }
        Image {
            objectName: "sortArrow"
            readonly property string symbol: header.column.symbol || ""
            visible: symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 8
            sourceSize.height: 8
            source: symbol === "" ? "" : SymbolImage.source(symbol, Theme.colors.fg2)
        }
    }
}

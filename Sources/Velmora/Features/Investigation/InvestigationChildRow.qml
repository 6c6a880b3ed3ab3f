// One child of the investigated folder: its category swatch (at the row's
// opacity), folder or file symbol, name, size, share and a chevron that shows
// only when the row opens the child. The whole row takes hover and clicks;
// `hovered` (the panel's) tints it.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import QtQuick.Controls.Basic

Rectangle {
    id: childRow
    property var row: ({})  // untyped: a JavaScript object
    property bool hovered: false
    signal entered()
    signal exited()
    signal opened()

    objectName: "childRow"
    implicitHeight: line.implicitHeight + 8
    radius: 6
    color: childRow.hovered ? Theme.colors.rowHover : "transparent"
    opacity: 1

    RowLayout {
        id: line
        anchors { left: parent.left; right: parent.right; leftMargin: 6; rightMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 8
        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 2
            color: childRow.row.category ? Theme.categoryColor(childRow.row.category) : Theme.colors.catOther
            opacity: childRow.row.opacity || 1
        }
        Image {
            source: SymbolImage.source(childRow.row.symbol || "folder", Theme.colors.fg3)
            sourceSize.width: 10
            sourceSize.height: 10
        }
        Text {
            Layout.fillWidth: true
            text: childRow.row.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Text {
            text: childRow.row.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
        Text {
            Layout.preferredWidth: 34
            horizontalAlignment: Text.AlignRight
            text: childRow.row.shareText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 10
        }
        Image {
            objectName: "childChevron"
            source: SymbolImage.source("chevron.right", Theme.colors.fg3)
            sourceSize.width: 9
            sourceSize.height: 9
            opacity: childRow.row.openable ? 1 : 0
        }
    }
    HoverHandler {
        id: hover
        onHoveredChanged: hovered ? childRow.entered() : childRow.exited()
    }
    TapHandler {
        enabled: childRow.row.openable === true
        onTapped: childRow.opened()
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: childRow.row.help || ""
    ToolTip.delay: 600
}

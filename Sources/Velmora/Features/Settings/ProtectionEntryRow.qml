// One entry of a Protected tab card: the list's symbol, the path with "~" for
// the home folder (monospaced, shortened in the middle, whole as tooltip) and
// a remove button; the row-hover fill under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

HoverTint {
    id: row
    property string path: ""
    property string icon: "lock.fill"
    readonly property string shownPath: Format.path(path)
    signal removeRequested()

    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight + 14

    RowLayout {
        id: line
        x: 2
        y: 7
        width: row.width - 4
        spacing: 10
        Item {
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            Image {
                anchors.centerIn: parent
                sourceSize.width: 10
                sourceSize.height: 10
                source: SymbolImage.source(row.icon, Theme.colors.fg3)
            }
        }
        Text {
            id: pathText
            objectName: "entryPath"
            Layout.fillWidth: true
            text: row.shownPath
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            HoverHandler { id: pathHover }
            ToolTip.visible: pathHover.hovered
            ToolTip.text: row.shownPath
            ToolTip.delay: 600
        }
        IconButton {
            id: removeButton
            objectName: "entryRemove"
            symbol: "minus.circle"
            Accessible.name: qsTr("Remove %1").arg(row.shownPath)
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Remove from this list")
            ToolTip.delay: 600
            onClicked: row.removeRequested()
        }
    }
}

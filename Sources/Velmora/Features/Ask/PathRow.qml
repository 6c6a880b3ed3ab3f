// One file or folder of an answer: its colour swatch, its name, the path with
// the home folder as "~" (cut in the middle; the full path on hover) and the
// detail, a meter when a share is given, the size when known, and the explain
// and reveal buttons. `row` is a path row of AnswerBlockRules.
import QtQuick
import QtQuick.Layouts
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import QtQuick.Controls.Basic

RowLayout {
    id: pathRow
    property var row: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    readonly property bool hasDetail: row.detail !== undefined && row.detail !== null

    spacing: 10

    Swatch {
        Layout.alignment: Qt.AlignVCenter
        size: 8
        color: pathRow.row.color || Theme.colors.fg3
    }
    Column {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 2
        Text {
            objectName: "rowName"
            width: parent.width
            text: pathRow.row.name || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        RowLayout {
            objectName: "pathLine"
            width: parent.width
            spacing: 6
            Text {
                objectName: "rowPath"
                readonly property string help: Format.name(pathRow.row.path || "")
                // The path gives way first: it shrinks and is cut in its
                // middle while the detail keeps up to half the line. Its
                // width is whole pixels, rounded up, so that a path with
                // room is never cut by the layout's rounding.
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.minimumWidth: 0
                text: pathRow.row.shortPath || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: pathHover }
                ToolTip.visible: pathHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Text {
                id: detailText
                objectName: "rowDetail"
                visible: pathRow.hasDetail
                Layout.fillWidth: true
                Layout.minimumWidth: Math.min(implicitWidth, parent.width / 2)
                text: visible ? "· " + pathRow.row.detail : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        Meter {
            objectName: "rowMeter"
            visible: pathRow.row.hasFraction === true
            width: Math.min(240, parent.width)
            height: 6
            fraction: pathRow.row.fraction || 0
        }
    }
    SizeColumn {
        objectName: "rowSize"
        visible: pathRow.row.hasBytes === true
        Layout.alignment: Qt.AlignVCenter
        text: pathRow.row.sizeText || ""
    }
    ExplainButton {
        objectName: "rowExplain"
        Layout.alignment: Qt.AlignVCenter
        style: "icon"
        path: pathRow.row.path || ""
        allocSize: pathRow.row.hasBytes === true ? pathRow.row.bytes : undefined
        appState: pathRow.appState
    }
    IconButton {
        objectName: "rowReveal"
        Layout.alignment: Qt.AlignVCenter
        symbol: "folder"
        Accessible.name: pathRow.row.revealHelp || ""
        ToolTip.visible: hovering
        ToolTip.text: pathRow.row.revealHelp || ""
        ToolTip.delay: 600
        onClicked: FileManagerReveal.reveal(pathRow.row.path)
    }
}

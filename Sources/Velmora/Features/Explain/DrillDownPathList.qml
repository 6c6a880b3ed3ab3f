// A drill-down's list of paths, largest first: the kind's symbol, the path
// cut in the middle (its start and file name stay), the size and the explain
// button, a rule after every row but the last. Rows keep their delegates by
// path, and a change of order moves them with the sheet's spring (at once
// under reduce motion). `rows` are DrillDownPathRows maps.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State

ListView {
    id: list
    property var rows: []  // untyped: a JavaScript array
    required property VelmoraAppState appState
    readonly property bool animated: !Motion.reduceMotion

    interactive: false
    implicitHeight: contentHeight
    height: contentHeight
    model: KeyedRowModel { id: keyed }
    onRowsChanged: keyed.setRows(rows)
    Component.onCompleted: keyed.setRows(rows)

    move: Transition {
        enabled: list.animated
        NumberAnimation { properties: "y"; duration: Spring.headerMs; easing: Spring.header }
    }
    displaced: Transition {
        enabled: list.animated
        NumberAnimation { properties: "y"; duration: Spring.headerMs; easing: Spring.header }
    }

    delegate: Item {
        id: entry
        required property var row  // untyped: a path row of the keyed row model, a JavaScript object
        objectName: "pathRow"
        width: ListView.view ? ListView.view.width : 0
        implicitHeight: line.implicitHeight + 8
        height: implicitHeight

        RowLayout {
            id: line
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Item {
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Image {
                    objectName: "pathSymbol"
                    readonly property string symbol: entry.row.symbol || "doc"
                    anchors.centerIn: parent
                    sourceSize.width: 12
                    sourceSize.height: 12
                    source: SymbolImage.source(symbol, Theme.colors.fg3)
                }
            }
            Text {
                objectName: "pathText"
                Layout.fillWidth: true
                text: entry.row.shownPath || ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Text {
                objectName: "pathSize"
                Layout.minimumWidth: 90
                horizontalAlignment: Text.AlignRight
                text: entry.row.sizeText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            ExplainButton {
                objectName: "pathExplain"
                path: entry.row.path || ""
                style: "icon"
                allocSize: entry.row.allocSize
                appState: list.appState
            }
        }
        Hairline {
            objectName: "pathHairline"
            visible: entry.row.last !== true
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}

// The scan log, one timed line per event (time, stage, a mark of its kind and
// its words), at most 240 points high; it keeps the newest line in view,
// also while earlier lines are being read.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: log
    property var entries: []  // untyped: a JavaScript array
    readonly property alias list: list
    // At least one line high, so that the list makes its first rows.
    implicitHeight: Math.min(240, Math.max(16, list.contentHeight) + 20)
    radius: 8
    color: Theme.colors.codeBackground
    border.width: 1
    border.color: Theme.colors.line

    ListView {
        id: list
        objectName: "logList"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        spacing: 5
        model: log.entries
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        onCountChanged: positionViewAtEnd()
        Component.onCompleted: positionViewAtEnd()
        delegate: Row {
            id: rowDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            width: ListView.view.width
            spacing: 10
            readonly property color kindColor: modelData.kind === "problem" ? Theme.colors.warnText
                : modelData.kind === "start" || modelData.kind === "finish" ? Theme.colors.fg : Theme.colors.fg2
            Text {
                width: 74
                text: rowDelegate.modelData.time
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11
            }
            Text {
                width: 92
                text: rowDelegate.modelData.phase
                textFormat: Text.PlainText
                color: Theme.colors.accentText
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                width: 10
                height: detail.font.pixelSize
                Image {
                    anchors.centerIn: parent
                    visible: rowDelegate.modelData.kind === "start" || modelData.kind === "finish" || modelData.kind === "problem"
                    source: SymbolImage.source(rowDelegate.modelData.kind === "start" ? "arrow.right"
                                                   : modelData.kind === "finish" ? "checkmark" : "exclamationmark",
                                               modelData.kind === "start" ? Theme.colors.fg2
                                               : modelData.kind === "finish" ? Theme.colors.accentText
                                               : Theme.colors.warnText)
                    sourceSize.width: 8
                    sourceSize.height: 8
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: rowDelegate.modelData.kind === "progress" || modelData.kind === "step"
                    width: 3
                    height: 3
                    radius: 1.5
                    color: Theme.colors.fg3
                }
            }
            Text {
                id: detail
                objectName: "logDetail"
                width: parent.width - 74 - 92 - 10 - 30
                text: rowDelegate.modelData.detail
                textFormat: Text.PlainText
                color: parent.kindColor
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 12
                font.weight: rowDelegate.modelData.kind === "start" ? Font.Medium : Font.Normal
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}

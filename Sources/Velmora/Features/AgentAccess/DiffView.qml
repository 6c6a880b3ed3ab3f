// The line diff of one configuration edit: a lazy list of its rows (changed
// lines on their 8 % tints with "+" or "−", unchanged ones grey, long
// unchanged runs folded into one "⋯ N unchanged" row), never taller than
// 260, scrolling both ways. Lines never wrap: the content is as wide as the
// longest line (`longestLine` characters of the monospaced face).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora.Design

Rectangle {
    id: diff
    objectName: "diffView"
    // Rows as ConfirmAgentActionController describes them: kind, marker, text.
    property var rows: []  // untyped: a JavaScript array
    property int longestLine: 0
    readonly property real maximumHeight: 260
    readonly property alias list: list

    implicitHeight: Math.min(maximumHeight, list.contentHeight + 16 + 2)
    height: implicitHeight
    radius: 10
    color: Theme.colors.codeBackground
    border.width: 1
    border.color: Theme.colors.line
    clip: true

    FontMetrics {
        id: metrics
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }

    ListView {
        id: list
        objectName: "diffList"
        anchors.fill: parent
        anchors.margins: 1
        topMargin: 8
        bottomMargin: 8
        spacing: 1
        clip: true
        model: diff.rows
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        contentWidth: Math.max(width, 6 + 10 + 8 + diff.longestLine * metrics.advanceWidth("0") + 6)
        // Shown at rest wherever the rows are cut off, so that a cut line
        // reads as more to scroll to.
        ScrollBar.vertical: ScrollBar {
            objectName: "diffScrollBar"
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            objectName: "diffSideScrollBar"
            policy: list.contentWidth > list.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: Rectangle {
            id: rectangleDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: modelData.kind === "fold" ? "diffFold" : "diffLine"
            readonly property string kind: modelData.kind
            width: diff.list.contentWidth
            height: kind === "fold" ? foldText.implicitHeight + 4 : lineText.implicitHeight
            color: kind === "added" ? Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.08)
                 : kind === "removed" ? Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.08)
                 : "transparent"
            readonly property color ink: kind === "added" ? Theme.colors.okText
                                       : kind === "removed" ? Theme.colors.dangerText : Theme.colors.fg3

            Text {
                id: foldText
                objectName: "diffFoldText"
                visible: rectangleDelegate.kind === "fold"
                x: 24
                y: 2
                text: rectangleDelegate.modelData.text
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11  // 10.5 rounded up, as Theme.pixelSize does
            }
            Text {
                objectName: "diffMarker"
                visible: rectangleDelegate.kind !== "fold"
                x: 6
                width: 10
                text: rectangleDelegate.modelData.marker
                textFormat: Text.PlainText
                color: parent.ink
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            TextEdit {
                id: lineText
                objectName: "diffText"
                visible: rectangleDelegate.kind !== "fold"
                x: 6 + 10 + 8
                text: rectangleDelegate.kind === "fold" ? " " : rectangleDelegate.modelData.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.NoWrap
                color: parent.ink
                selectionColor: Theme.colors.accentSoft
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
    }
}

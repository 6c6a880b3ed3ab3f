// The items a scan could not read or save: where (the path, home shortened,
// cut in the middle, the whole path as its tooltip; "Index write" without a
// path) and why; at most 200 points high.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: failures
    property var rows: []  // untyped: a JavaScript array
    // At least one line high, so that the list makes its first rows.
    implicitHeight: Math.min(200, Math.max(16, list.contentHeight) + 20)
    radius: 8
    color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.05)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.25)

    ListView {
        id: list
        objectName: "failureList"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        spacing: 8
        model: failures.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Column {
            id: columnDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            width: ListView.view.width
            spacing: 2
            Text {
                objectName: "failureWhere"
                width: parent.width
                text: columnDelegate.modelData.where
                textFormat: Text.PlainText
                color: Theme.colors.code
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                elide: Text.ElideMiddle
                maximumLineCount: 1
                readonly property string help: columnDelegate.modelData.help
                HoverHandler { id: whereHover }
                ToolTip.visible: whereHover.hovered && columnDelegate.modelData.help !== ""
                ToolTip.delay: 600
                ToolTip.text: columnDelegate.modelData.help
            }
            Text {
                objectName: "failureWhy"
                width: parent.width
                text: columnDelegate.modelData.why
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
    }
}

// One application of an answer: its icon (or initial tile), its name over its bundle
// identifier, and its total size (no size column, no buttons).
import QtQuick
import QtQuick.Layouts
import Velmora.Design

RowLayout {
    id: appRow
    property var app: ({})  // untyped: a JavaScript object
    spacing: 10

    AppIcon {
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        name: appRow.app.name || ""
        seed: appRow.app.bundleId || ""
        size: 18
    }
    Column {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 2
        Text {
            objectName: "appName"
            width: parent.width
            text: appRow.app.name || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Text {
            objectName: "appBundle"
            width: parent.width
            text: appRow.app.bundleId || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }
    SizeColumn {
        objectName: "appSize"
        Layout.alignment: Qt.AlignVCenter
        column: false
        text: appRow.app.sizeText || ""
    }
}

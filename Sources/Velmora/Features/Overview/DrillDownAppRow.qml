// One application in the category sheet: the Apps dot, the name over the
// bundle id (cut in the middle), the size and a chevron; a click anywhere
// opens the application's sheet. A rule follows every row but the last.
// `modelData` is an app map of CategoryDrillDownModel.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Item {
    id: appRow
    required property var modelData  // untyped: a row of a JavaScript array model
    signal clicked()

    objectName: "appRow"
    implicitHeight: line.implicitHeight + 16
    Accessible.role: Accessible.Button
    Accessible.name: modelData.name || ""

    Rectangle {
        anchors.fill: parent
        color: hover.hovered ? Theme.colors.rowHover : "transparent"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: appRow.clicked() }

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        Rectangle { width: 8; height: 8; radius: 4; color: Theme.colors.catApps }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "appName"
                Layout.fillWidth: true
                text: appRow.modelData.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "appBundle"
                Layout.fillWidth: true
                text: appRow.modelData.bundleText || ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        Text {
            objectName: "appBytes"
            Layout.minimumWidth: 100
            horizontalAlignment: Text.AlignRight
            text: appRow.modelData.bytesText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Image {
            sourceSize.width: 11
            sourceSize.height: 11
            source: SymbolImage.source("chevron.right", Theme.colors.fg3)
        }
    }
    Hairline {
        objectName: "appHairline"
        visible: appRow.modelData.last !== true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}

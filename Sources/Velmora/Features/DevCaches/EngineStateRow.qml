// Why the Docker card cannot split the disk image into parts while the engine
// is not running normally: the state's symbol on a faint circle, its title and
// one guidance line, for two states a details popover, and "Check again".
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: row
    // EngineStateRow::copy as {icon, title, line, hasInfo, info}.
    property var copy: ({})  // untyped: a JavaScript object
    signal checkRequested()

    objectName: "engineStateRow"
    implicitHeight: Math.max(texts.implicitHeight, 30) + 16

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, 0.6)
            Image {
                objectName: "engineIcon"
                anchors.centerIn: parent
                property string symbol: row.copy.icon || ""
                sourceSize.width: 14
                sourceSize.height: 14
                source: symbol === "" ? ""
                    : SymbolImage.source(symbol, Theme.colors.fg2)
            }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28 - (info.visible ? info.width + parent.spacing : 0) - again.width
                   - 3 * parent.spacing
            spacing: 2
            Text {
                objectName: "engineTitle"
                width: parent.width
                text: row.copy.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "engineLine"
                width: parent.width
                text: row.copy.line || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
        InfoButton {
            id: info
            objectName: "engineInfo"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.copy.hasInfo === true
            help: qsTr("Details")
            title: row.copy.title || ""
            paragraphs: [row.copy.info || ""]
        }
        SecondaryButton {
            id: again
            objectName: "checkAgain"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Check again")
            buttonHeight: 30
            sidePadding: 12
            onClicked: row.checkRequested()
        }
    }
}

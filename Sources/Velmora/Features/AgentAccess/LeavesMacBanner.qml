// The warning that a question and its tool results leave the computer for
// the cloud model: the upload symbol and the banner text in warning colours.
import QtQuick
import Velmora.Design

Rectangle {
    id: banner
    property string text: ""   // the cloud run's banner (AnthropicAsk::banner)
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.10)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.35)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 7
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 13
            sourceSize.height: 13
            source: SymbolImage.source("icloud.and.arrow.up", Theme.colors.warnText)
        }
        Text {
            objectName: "bannerText"
            anchors.verticalCenter: parent.verticalCenter
            text: banner.text
            textFormat: Text.PlainText
            color: Theme.colors.warnText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}

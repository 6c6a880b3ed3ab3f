// A notice inside an answer: its symbol and sentence, and for two notices the
// button that opens the page that can help.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State

RowLayout {
    id: notice
    property var block: ({})  // untyped: a JavaScript object
    required property VelmoraAppState appState
    readonly property bool hasButton: block.button !== undefined
    spacing: 8

    Image {
        objectName: "noticeSymbol"
        Layout.alignment: Qt.AlignVCenter
        sourceSize.width: 12
        sourceSize.height: 12
        source: SymbolImage.source(notice.block.symbol || "info.circle", Theme.colors.fg3)
    }
    Text {
        objectName: "noticeText"
        Layout.alignment: Qt.AlignVCenter
        Layout.fillWidth: !notice.hasButton
        text: notice.block.text || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
    }
    Item { visible: notice.hasButton; Layout.fillWidth: true; Layout.minimumWidth: 8 }
    SecondaryButton {
        objectName: "noticeButton"
        visible: notice.hasButton
        text: notice.hasButton ? notice.block.button : ""
        onClicked: if (notice.appState) notice.appState.selectTab(notice.block.tab)
    }
}

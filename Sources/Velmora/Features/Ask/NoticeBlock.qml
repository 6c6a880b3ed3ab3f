// A notice inside an answer: its symbol and sentence, and for two notices the
// button that opens the page that can help.
import QtQuick
import QtQuick.Layouts
import Velmora

RowLayout {
    id: notice
    property var block: ({})
    property var appState: null
    readonly property bool hasButton: block.button !== undefined
    spacing: 8

    Image {
        objectName: "noticeSymbol"
        Layout.alignment: Qt.AlignVCenter
        sourceSize.width: 12; sourceSize.height: 12
        source: "image://symbol/" + (notice.block.symbol || "info.circle") + "?color="
                + encodeURIComponent(Theme.colors.fg3.toString())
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

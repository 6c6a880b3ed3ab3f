// Why a folder is its size, so far its header: the back button to the
// explanation ("Back to Explain", when `backShown`), the folder's name, its
// path with "~" for home and the investigation's headline.
import QtQuick
import QtQuick.Layouts
import Velmora
import QtQuick.Controls.Basic

ColumnLayout {
    id: investigate
    property string path: ""
    property string headline: ""
    property bool backShown: false
    signal back()
    signal closeRequested()

    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        IconButton {
            objectName: "backToExplain"
            readonly property string help: qsTr("Back to Explain")
            visible: investigate.backShown
            symbol: "chevron.left"
            Accessible.name: help
            ToolTip.visible: hovering
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: investigate.back()
        }
        Text {
            objectName: "investigatedName"
            Layout.fillWidth: true
            text: investigate.path === "/" ? "/" : investigate.path.replace(/\/+$/, "").split("/").pop()
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }
    Text {
        objectName: "investigatedPath"
        Layout.fillWidth: true
        text: Format.path(investigate.path)
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        color: Theme.colors.fg3
        font.family: Theme.fonts.mono.family
        font.pixelSize: 10
    }
    Text {
        objectName: "investigatedHeadline"
        visible: investigate.headline !== ""
        Layout.fillWidth: true
        text: investigate.headline
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
}

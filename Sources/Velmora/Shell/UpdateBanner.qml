// The update banner: an available, downloading or ready update as one row on
// the accent wash: the arrow glyph (the loading mark while downloading), the
// title (short in the sidebar, with the product name in the tray panel) and
// "Update" or "Restart", which emits `install`. Every other phase draws
// nothing.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Services

Item {
    id: banner
    // The phase by name, its version, and whether it is the short form.
    property string phase: "idle"
    property string version: ""
    property bool isShort: true
    signal install()

    readonly property string title: UpdateTexts.bannerTitle(phase, version, isShort)
    readonly property string action: UpdateTexts.bannerAction(phase)
    readonly property bool shown: title !== ""
    readonly property alias button: button

    visible: shown
    implicitWidth: row.implicitWidth + 20
    implicitHeight: shown ? row.implicitHeight + 16 : 0

    Rectangle {
        objectName: "bannerFrame"
        anchors.fill: parent
        radius: 12
        color: Theme.colors.accentSoft
        border.width: 1
        border.color: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.28)
    }
    RowLayout {
        id: row
        x: 10
        y: 8
        width: banner.width - 20
        spacing: 8
        LedgerLoader {
            objectName: "bannerLoader"
            visible: banner.phase === "downloading"
            size: "custom"
            side: 14
            label: qsTr("Downloading")
        }
        Image {
            objectName: "bannerGlyph"
            visible: banner.phase !== "downloading"
            source: visible ? SymbolImage.source("arrow.down.circle.fill", Theme.colors.accentText) : ""
            sourceSize.width: 13; sourceSize.height: 13
            Layout.preferredWidth: 13
            Layout.preferredHeight: 13
            Accessible.ignored: true
        }
        Text {
            objectName: "bannerTitle"
            Layout.fillWidth: true
            Layout.minimumWidth: 4
            text: banner.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        PrimaryButton {
            id: button
            objectName: "bannerButton"
            visible: banner.action !== ""
            text: banner.action
            tone: "accent"
            buttonHeight: 24
            ToolTip.visible: hovering
            ToolTip.delay: 600
            ToolTip.text: UpdateTexts.bannerHelp(banner.phase)
            onClicked: banner.install()
        }
    }
}

// One filter chip, coloured and marked by where it came from: read from the
// words (accent), added by the model (brand, "sparkles" and the "AI" mark)
// or the implicit size floor (grey). With `removable` it ends in a remove
// button that asks the caller to remove it. `chip` is a chip of
// AskChipRules.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: chipView
    property var chip: ({})  // untyped: a JavaScript object
    property bool removable: false
    readonly property string origin: chip.origin || "parsed"
    readonly property bool hovering: removeHover.hovered
    readonly property string help: chip.help || ""
    readonly property int trailingPadding: removable ? 4 : 10
    signal removeRequested()

    function tinted(base, opacity) { return Qt.rgba(base.r, base.g, base.b, opacity) }
    readonly property color iconColor: origin === "appleIntelligence" ? Theme.colors.brandLight
        : origin === "implicit" ? Theme.colors.fg2 : Theme.colors.accentText

    implicitHeight: 26
    implicitWidth: row.implicitWidth + 9 + trailingPadding
    height: implicitHeight
    width: implicitWidth
    radius: height / 2
    color: origin === "appleIntelligence" ? tinted(Theme.colors.brand, 0.14)
        : origin === "implicit" ? tinted(Theme.colors.fill, 0.55) : tinted(Theme.colors.accent, 0.12)
    border.width: 1
    border.color: origin === "appleIntelligence" ? tinted(Theme.colors.brand, 0.35)
        : origin === "implicit" ? Theme.colors.lineStrong : tinted(Theme.colors.accent, 0.28)

    Accessible.role: Accessible.StaticText
    Accessible.name: chip.accessibleName || ""

    HoverHandler { id: chipHover }
    ToolTip.visible: chipHover.hovered && !chipView.hovering
    ToolTip.text: help
    ToolTip.delay: 600

    Row {
        id: row
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Image {
            objectName: "chipSymbol"
            readonly property string symbol: chipView.chip.symbol || ""
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 10
            sourceSize.height: 10
            source: symbol === "" ? "" : SymbolImage.source(symbol, chipView.iconColor)
        }
        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chipView.chip.label || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Text {
            objectName: "aiMark"
            visible: chipView.chip.aiMark === true
            anchors.verticalCenter: parent.verticalCenter
            text: "AI"
            textFormat: Text.PlainText
            color: Theme.colors.brandLight
            font.family: Theme.fonts.mono.family
            font.pixelSize: 9
            font.weight: Font.Bold
        }
        AbstractButton {
            id: removeButton
            objectName: "removeChip"
            readonly property string help: qsTr("Remove this filter")
            visible: chipView.removable
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            Accessible.name: qsTr("Remove %1").arg(chipView.chip.label || "")
            HoverHandler { id: removeHover }
            ToolTip.visible: removeHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
            onClicked: chipView.removeRequested()
            background: Rectangle {
                radius: 8
                color: chipView.hovering ? Theme.colors.fill : "transparent"
            }
            contentItem: Item {
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 8
                    sourceSize.height: 8
                    source: SymbolImage.source("xmark",
                            chipView.hovering ? Theme.colors.fg : Theme.colors.fg3)
                }
            }
        }
    }
}

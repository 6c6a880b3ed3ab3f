// One group of reclaimable bytes as a compact chip: its symbol, its text
// on one line (cut when long), the size when given, and the tier's pill
// ("auto", "confirm", "destructive" in the ok, warn and danger tones), on
// the tier's colour at 6 % inside a thin border. `bytes` < 0 shows no size.
import QtQuick
import Velmora.Design
import Velmora.Features.Investigation

Rectangle {
    id: chip
    property string icon: ""
    property string text: ""
    property real bytes: -1
    property string tier: "confirm"
    readonly property string tone: InvestigationCharts.tone(chip.tier)
    // Everything on the row but the text, with the 6-point spacing.
    readonly property real fixedWidth: iconItem.width + 6 + (bytesItem.visible ? bytesItem.implicitWidth + 6 : 0) + 6 + pillItem.implicitWidth

    implicitWidth: 16 + fixedWidth + label.implicitWidth
    implicitHeight: row.implicitHeight + 10
    radius: 12
    color: Qt.rgba(Theme.colors[tone].r, Theme.colors[tone].g, Theme.colors[tone].b, 0.06)
    border.width: 1
    border.color: Theme.colors.line

    Row {
        id: row
        x: 8
        y: 5
        spacing: 6
        Image {
            id: iconItem
            objectName: "chipIcon"
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 10
            sourceSize.height: 10
            source: chip.icon !== "" ? SymbolImage.source(chip.icon, Theme.colors.fg2) : ""
        }
        Text {
            id: label
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, chip.width - 16 - chip.fixedWidth))
            text: chip.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Text {
            id: bytesItem
            objectName: "chipBytes"
            visible: chip.bytes >= 0
            anchors.verticalCenter: parent.verticalCenter
            text: chip.bytes >= 0 ? InvestigationCharts.bytesText(chip.bytes) : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
        Pill {
            id: pillItem
            objectName: "chipPill"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.tier
            tone: chip.tone
        }
    }
}

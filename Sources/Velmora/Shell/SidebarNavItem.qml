// One row of the sidebar: icon, title and an optional badge (a small glyph
// and/or a short text). Selected, it sits on the accent gradient with a top
// highlight and a glow, in white; under the pointer it gets a faint fill. The
// selected look wins over the hover look.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

AbstractButton {
    id: row
    property string label
    property string systemImage
    property string tag: ""
    property string tagIcon: ""
    property bool isSelected: false
    property string help: ""
    readonly property bool hovering: hover.hovered
    readonly property color ink: isSelected ? "#ffffff" : hovering ? Theme.colors.fg : Theme.colors.fg2

    implicitHeight: 30
    hoverEnabled: true
    padding: 0
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: isSelected

    HoverHandler { id: hover }
    FocusRing { shown: row.visualFocus; controlRadius: 9; inset: true }
    ToolTip.visible: help !== "" && hovering
    ToolTip.delay: 600
    ToolTip.text: help

    background: Item {
        DropShadow {
            objectName: "rowGlow"
            visible: row.isSelected
            anchors.fill: parent
            anchors.margins: -margin
            margin: 24
            radius: 9
            blur: 9
            offsetY: 6
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.45)
        }
        GradientFill {
            objectName: "rowSelectedFill"
            visible: row.isSelected
            anchors.fill: parent
            radius: 9
            colors: [Theme.colors.accentA, Theme.colors.accentB]
        }
        GradientStroke {
            objectName: "rowHighlight"
            visible: row.isSelected
            anchors.fill: parent
            radius: 9
            lineWidth: 1
            colors: [Qt.rgba(1, 1, 1, 0.22), Qt.rgba(1, 1, 1, 0)]
            positions: [0, 0.5]
        }
        Rectangle {
            objectName: "rowHoverFill"
            visible: !row.isSelected && row.hovering
            anchors.fill: parent
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.04)
        }
    }

    contentItem: itemRow
    RowLayout {
        id: itemRow
        spacing: 10
        Item {
            Layout.leftMargin: 10
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            Image {
                objectName: "rowIcon"
                anchors.centerIn: parent
                sourceSize.width: 14; sourceSize.height: 14
                opacity: 0.9
                source: row.systemImage === "" ? ""
                        : SymbolImage.source(row.systemImage, row.ink)
            }
        }
        Text {
            objectName: "rowTitle"
            Layout.fillWidth: true
            Layout.rightMargin: row.tag === "" && row.tagIcon === "" ? 10 : 0
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.ink
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: row.isSelected ? Font.Medium : Font.Normal
        }
        Image {
            objectName: "rowTagIcon"
            visible: row.tagIcon !== ""
            sourceSize.width: 11; sourceSize.height: 11
            Layout.rightMargin: row.tag === "" ? 10 : 0
            Accessible.ignored: true
            source: row.tagIcon === "" ? ""
                    : SymbolImage.source(row.tagIcon, row.isSelected ? "#ffffff" : Theme.colors.brandLight)
        }
        Rectangle {
            objectName: "rowBadge"
            visible: row.tag !== ""
            Layout.rightMargin: 10
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: badgeText.implicitHeight + 2
            radius: 6
            color: row.isSelected ? Qt.rgba(1, 1, 1, 0.2) : Theme.colors.fill
            Text {
                id: badgeText
                objectName: "rowBadgeText"
                anchors.centerIn: parent
                text: row.tag
                textFormat: Text.PlainText
                color: row.isSelected ? "#ffffff" : Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10
            }
        }
    }
}

// The content of one developer-cache row: title and location (with the
// destructive warning below them when the row carries one), the protection
// pill, the tier pill and the size in a column at least 74 wide, so that
// sizes line up across rows. `facts` is CacheRowFacts' map. The whole frame
// is the row's hit area: a click anywhere on it emits clicked().
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Item {
    id: content
    property var facts: ({})  // untyped: a JavaScript object
    signal clicked()

    implicitHeight: line.implicitHeight
    implicitWidth: line.implicitWidth

    MouseArea {
        objectName: "rowHitArea"
        anchors.fill: parent
        onClicked: content.clicked()
    }
    RowLayout {
        id: line
        width: content.width
        spacing: 12
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "rowTitle"
                width: parent.width
                text: content.facts.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "rowLocation"
                width: parent.width
                text: content.facts.location || ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: locationHover }
                ToolTip.visible: locationHover.hovered
                ToolTip.text: content.facts.locationHelp || ""
                ToolTip.delay: 600
            }
            Text {
                objectName: "rowConsequence"
                visible: (content.facts.consequence || "") !== ""
                width: parent.width
                topPadding: 2
                text: content.facts.consequence || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.dangerText
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
        ProtectionPill {
            objectName: "rowProtection"
            Layout.alignment: Qt.AlignVCenter
            rowState: content.facts.protection || null
        }
        Pill {
            objectName: "rowTier"
            Layout.alignment: Qt.AlignVCenter
            text: content.facts.tier || ""
            tone: content.facts.tierTone || "warn"
        }
        Text {
            objectName: "rowSize"
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: 74
            Layout.preferredWidth: Math.max(74, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: content.facts.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}

// The sidebar's volume card: the name, fill level and used and free space of
// the volume the window is about (the drive being scanned or holding the
// loaded scan, else the start-up volume). A drive that is not connected shows
// its name and "not connected". No action.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Shell

Rectangle {
    id: card
    // {name, totalBytes, availableBytes, freeBytes (when known)} or null.
    property var volume: null  // untyped: a JavaScript object, or null before the first read
    // Set only while the window is about a drive other than the start-up volume.
    property string driveName: ""
    readonly property var figures: ShellRules.volumeCard(volume, driveName)  // untyped: a JavaScript object
    readonly property string help: figures.help

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.colors.elevated
    border.width: 1
    border.color: Theme.colors.line

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: help
    Accessible.role: Accessible.StaticText
    Accessible.name: figures.notConnected
                     ? figures.title + ", " + qsTr("Drive") + " " + qsTr("not connected")
                     : figures.title + (figures.percentage >= 0 ? ", " + qsTr("%1%").arg(figures.percentage) : "")
                       + ", " + qsTr("Used") + " " + figures.usedText + ", " + qsTr("Free") + " " + figures.freeText

    component FootStat: Row {
        property string label
        property string value
        spacing: 4
        Text {
            text: parent.label
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
        Text {
            text: parent.value
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
            font.weight: Font.Medium
        }
    }

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        RowLayout {
            width: parent.width
            spacing: 8
            Image {
                objectName: "volumeSymbol"
                readonly property string symbol: card.figures.isDrive ? "externaldrive" : "internaldrive"
                sourceSize.width: 12; sourceSize.height: 12
                source: SymbolImage.source(symbol,
                        card.figures.isDrive ? Theme.colors.brandLight : Theme.colors.fg2)
            }
            Text {
                objectName: "volumeTitle"
                Layout.fillWidth: true
                Layout.minimumWidth: 4
                text: card.figures.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "volumePercent"
                visible: card.figures.percentage >= 0
                implicitWidth: percentText.implicitWidth + 12
                implicitHeight: percentText.implicitHeight + 2
                radius: 6
                color: Theme.colors.accentSoft
                Text {
                    id: percentText
                    objectName: "volumePercentText"
                    anchors.centerIn: parent
                    text: qsTr("%1%").arg(card.figures.percentage)
                    textFormat: Text.PlainText
                    color: Theme.colors.accentText
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 10
                }
            }
        }
        Meter {
            objectName: "volumeMeter"
            width: parent.width
            height: 6
            fraction: card.figures.usedFraction
        }
        Item {
            width: parent.width
            implicitHeight: card.figures.notConnected ? driveStat.implicitHeight : usedStat.implicitHeight
            FootStat {
                id: driveStat
                objectName: "volumeDriveStat"
                visible: card.figures.notConnected
                label: qsTr("Drive")
                value: qsTr("not connected")
            }
            FootStat {
                id: usedStat
                objectName: "volumeUsed"
                visible: !card.figures.notConnected
                label: qsTr("Used")
                value: card.figures.usedText
            }
            FootStat {
                objectName: "volumeFree"
                visible: !card.figures.notConnected
                anchors.right: parent.right
                label: qsTr("Free")
                value: card.figures.freeText
            }
        }
    }
}

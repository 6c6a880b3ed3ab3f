// "Where the range landed": the folders that received the most bytes in the
// committed range, each with its bytes added against what it held from
// outside the range, on one scale; the share added; the folder buttons.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

Card {
    id: card
    property var rows: []  // untyped: a JavaScript array
    property VelmoraAppState appState
    property color outsideColor: "transparent"
    signal investigate(string path)

    CardHeader {
        width: card.body.width
        title: qsTr("Where the range landed")
        subtitle: qsTr("Folders by bytes added in range")
        info: qsTr("Folders by bytes added inside the range. The grey part is what each folder already held from outside it.")
    }
    Item { width: 1; height: 8 }
    Text {
        objectName: "noFolders"
        visible: card.rows.length === 0
        text: qsTr("No folder received files in this range.")
        color: Theme.colors.fg3
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }
    Repeater {
        model: card.rows
        Item {
            id: row
            objectName: "folderRow"
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            width: card.body.width
            height: 32
            Hairline { visible: row.index > 0; width: parent.width }
            HoverTint { anchors.fill: parent }
            readonly property real flexible: Math.max(0, width - 84 - 64 - buttons.width - 4 * 10)
            Text {
                id: name
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(140, row.flexible * 0.5)
                text: row.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: nameHover }
                ToolTip.visible: nameHover.hovered
                ToolTip.text: Format.name(row.modelData.path)
                ToolTip.delay: 600
            }
            Item {
                id: bar
                objectName: "folderBar"
                anchors.left: name.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(120, row.flexible - name.width)
                height: 10
                StackedTrack {
                    anchors.fill: parent
                    segments: [{ id: "in", value: row.modelData.inFraction, color: Theme.colors.accent },
                               { id: "out", value: row.modelData.outFraction, color: card.outsideColor }]
                    scale: 1
                    cornerRadius: 5
                    gap: 0
                    trackColor: Qt.rgba(1, 1, 1, 0.03)
                }
                GradientFill {
                    objectName: "folderInside"
                    visible: row.modelData.inFraction > 0
                    width: parent.width * row.modelData.inFraction
                    height: parent.height
                    radius: 5
                    start: Qt.point(0, 0.5)
                    end: Qt.point(1, 0.5)
                    colors: [Theme.colors.accentA, Theme.colors.accentB]
                }
            }
            Text {
                anchors.left: bar.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 84
                horizontalAlignment: Text.AlignRight
                text: row.modelData.bytes
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "folderShare"
                anchors.right: buttons.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                horizontalAlignment: Text.AlignRight
                text: row.modelData.share
                textFormat: Text.PlainText
                color: Theme.colors.accentText
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            FolderRowButtons {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                path: row.modelData.path
                appState: card.appState
                onInvestigate: card.investigate(row.modelData.path)
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (point) => folderMenu.openFor(row.modelData.path, row, point.position)
            }
        }
    }
    Item { width: 1; height: 10 }
    ChartLegend {
        objectName: "foldersLegend"
        items: [{ label: qsTr("Inside range"), color: Theme.colors.accent },
                { label: qsTr("Outside range"), color: card.outsideColor }]
    }

    FolderRowMenu {
        id: folderMenu
        onInvestigate: (path) => card.investigate(path)
    }
}

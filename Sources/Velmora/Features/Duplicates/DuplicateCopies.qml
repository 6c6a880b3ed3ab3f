// The opened part of a duplicate group: every file of every copy (the keep
// button on a copy's first file, the clone link on the others; the path, the
// "Kept" pill, the age, what the copy alone frees, Quick Look, reveal and
// explain), a hairline, then what happens when the plan runs. `copies` is a
// row's copy values of a DuplicateGroupListModel; picking a copy calls keep.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.QuickLook
import Velmora.Features.Explain

DetailsBox {
    id: box
    objectName: "duplicateCopies"
    property var copies: ({})  // untyped: a JavaScript object
    required property VelmoraAppState appState
    signal keep(string copyId)

    Repeater {
        objectName: "copyLines"
        model: box.copies.lines || []
        delegate: RowLayout {
            id: fileLine
            objectName: "copyLine"
            required property var modelData  // untyped: a row of a JavaScript array model
            readonly property var line: modelData  // untyped: a JavaScript object
            width: parent ? parent.width : 400
            spacing: 8

            AbstractButton {
                objectName: "keepButton"
                visible: fileLine.line.first
                implicitWidth: 16
                implicitHeight: 16
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                readonly property string help: fileLine.line.keepHelp
                Accessible.name: help
                ToolTip.visible: hovered
                ToolTip.text: help
                ToolTip.delay: 600
                contentItem: Image {
                    objectName: "keepSymbol"
                    sourceSize.width: 14
                    sourceSize.height: 14
                    source: SymbolImage.source(fileLine.line.keepSymbol || "circle",
                            fileLine.line.kept ? Theme.colors.accentText : Theme.colors.fg3)
                    fillMode: Image.PreserveAspectFit
                }
                onClicked: box.keep(fileLine.line.copyId)
            }
            Item {
                objectName: "linkMark"
                visible: !fileLine.line.first
                implicitWidth: 16
                implicitHeight: 16
                readonly property string help: fileLine.line.linkHelp
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 12
                    sourceSize.height: 12
                    source: SymbolImage.source("link", Theme.colors.ok)
                }
                HoverHandler { id: linkHover }
                ToolTip.visible: linkHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Text {
                objectName: "copyPath"
                Layout.fillWidth: true
                Layout.minimumWidth: 40
                text: fileLine.line.displayPath
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: fileLine.line.kept ? Theme.colors.fg : Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: pathHover }
                ToolTip.visible: pathHover.hovered
                ToolTip.text: Format.name(fileLine.line.path)
                ToolTip.delay: 600
            }
            Pill {
                objectName: "keptPill"
                visible: fileLine.line.keptPill
                text: qsTr("Kept")
                tone: "blue"
            }
            Item { Layout.minimumWidth: 8; implicitHeight: 1 }
            Text {
                objectName: "copyAge"
                readonly property string help: fileLine.line.ageHelp
                visible: fileLine.line.age !== ""
                text: fileLine.line.age
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11
                HoverHandler { id: ageHover }
                ToolTip.visible: ageHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Text {
                objectName: "copyBytes"
                Layout.minimumWidth: 60
                Layout.preferredWidth: 60
                horizontalAlignment: Text.AlignRight
                // A clear stand-in keeps the column where the copy shows no figure.
                opacity: fileLine.line.showsBytes ? 1 : 0
                text: fileLine.line.showsBytes ? fileLine.line.bytesText : ""
                textFormat: Text.PlainText
                color: fileLine.line.bytesDim ? Theme.colors.fg3 : Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: bytesHover; enabled: fileLine.line.showsBytes }
                ToolTip.visible: bytesHover.hovered
                ToolTip.text: fileLine.line.bytesHelp
                ToolTip.delay: 600
            }
            Row {
                spacing: 2
                IconButton {
                    objectName: "quickLookButton"
                    symbol: "eye"
                    Accessible.name: fileLine.line.quickLookLabel
                    ToolTip.visible: hovering
                    ToolTip.text: qsTr("Preview")
                    ToolTip.delay: 600
                    onClicked: QuickLookController.show(fileLine.line.path)
                }
                IconButton {
                    objectName: "revealButton"
                    symbol: "folder"
                    Accessible.name: fileLine.line.revealLabel
                    ToolTip.visible: hovering
                    ToolTip.text: fileLine.line.revealHelp
                    ToolTip.delay: 600
                    onClicked: FileManagerReveal.reveal(fileLine.line.path)
                }
                ExplainButton {
                    objectName: "copyExplain"
                    anchors.verticalCenter: parent.verticalCenter
                    path: fileLine.line.path
                    style: "icon"
                    allocSize: fileLine.line.allocSize
                    appState: box.appState
                }
            }
        }
    }
    Item {
        width: parent ? parent.width : 400
        height: 9
        Hairline { anchors.verticalCenter: parent.verticalCenter; width: parent.width }
    }
    DetailLine {
        objectName: "backupsLine"
        visible: (box.copies.backups || "") !== ""
        width: parent ? parent.width : 400
        key: qsTr("Backups")
        value: box.copies.backups || ""
    }
    DetailLine {
        objectName: "thenLine"
        width: parent ? parent.width : 400
        key: qsTr("Then")
        value: box.copies.then || ""
    }
}

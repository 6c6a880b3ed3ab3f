// The files the last review of the Duplicates page left out, each with the
// planner's reason, and the applications to quit when files were in use.
// 520 wide; the list scrolls beyond 280. Return closes it like "Done".
// `values` is the page controller's left-out values.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

ModalPopup {
    id: sheet
    objectName: "duplicatesLeftOutSheet"
    property var values: ({})  // untyped: a JavaScript object
    readonly property var rows: values.rows || []  // untyped: a JavaScript array
    readonly property alias list: list
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 520
    padding: 20
    focus: true
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: 12
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: content
    // Made outside contentItem, so that its parts keep their ids.
    readonly property Column content: Column {
        spacing: 14
        Keys.onReturnPressed: sheet.close()
        Keys.onEnterPressed: sheet.close()

        Text {
            objectName: "leftOutTitle"
            text: sheet.values.title || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Row {
            objectName: "holdersLine"
            visible: (sheet.values.holders || "") !== ""
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 14
                sourceSize.height: 14
                source: SymbolImage.source("app.badge", Theme.colors.accentText)
            }
            Text {
                objectName: "holdersText"
                text: sheet.values.holders || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
            }
        }
        Rectangle {
            width: 480
            height: Math.min(280, list.contentHeight)
            radius: 10
            color: Theme.colors.card
            border.width: 1
            border.color: Theme.colors.line
            ListView {
                id: list
                objectName: "leftOutList"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                clip: true
                model: sheet.rows
                boundsBehavior: Flickable.StopAtBounds
                // At rest while rows are cut off, never over rows that fit;
                // the rows keep clear of it while it shows.
                ScrollBar.vertical: ScrollBar {
                    policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                delegate: Item {
                    id: refusal
                    objectName: "leftOutRow"
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: ListView.view.width
                    // Room for the list's scroll bar while it shows.
                    readonly property real inset: ListView.view.ScrollBar.vertical.policy === ScrollBar.AlwaysOn
                                                  ? ListView.view.ScrollBar.vertical.width + 4 : 0
                    height: line.implicitHeight + 18
                    Hairline { objectName: "leftOutHairline"; visible: refusal.index > 0; width: parent.width }
                    RowLayout {
                        id: line
                        x: 4
                        width: parent.width - 8 - refusal.inset
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Column {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "leftOutName"
                                width: parent.width
                                text: refusal.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.colors.fg
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 13
                                font.weight: Font.Medium
                            }
                            Text {
                                objectName: "leftOutFolder"
                                width: parent.width
                                text: refusal.modelData.folder
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 10
                                readonly property string help: refusal.modelData.path
                                HoverHandler { id: folderHover }
                                ToolTip.visible: folderHover.hovered
                                ToolTip.text: help
                                ToolTip.delay: 600
                            }
                        }
                        Pill {
                            objectName: "leftOutReason"
                            text: refusal.modelData.reason
                            tone: "grey"
                        }
                    }
                }
            }
        }
        RowLayout {
            width: 480
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            PrimaryButton {
                objectName: "doneButton"
                tone: "accent"
                buttonHeight: 30
                text: qsTr("Done")
                onClicked: sheet.close()
            }
        }
    }
    onOpened: contentItem.forceActiveFocus()
}

// The diagnostics box of the problem-report form: "Include diagnostics"
// with what they hold behind the info button, and the preview of exactly the
// text that would be sent, in the code colour while it will be and dimmed
// while it will not.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Support

Rectangle {
    id: box
    property ReportProblemModel model: null
    readonly property bool previewShown: model !== null && model.showPreview

    radius: 10
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.line
    clip: true
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: box.width

        Item {
            width: column.width
            height: 38
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Checkbox {
                    objectName: "includeDiagnostics"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Include diagnostics")
                    checked: box.model !== null && box.model.includeDiagnostics
                    onToggled: if (box.model) box.model.includeDiagnostics = checked
                }
                InfoButton {
                    objectName: "diagnosticsInfo"
                    anchors.verticalCenter: parent.verticalCenter
                    help: qsTr("What diagnostics include")
                    title: qsTr("Diagnostics")
                    paragraphs: [
                        qsTr("The app and OS versions, the chip, the index size, the scan count, the newest scan’s age and the last lines of the scan log."),
                        qsTr("Your home folder, volume names and volume ids are replaced. Your email address and the contents of your files are never included.")
                    ]
                }
            }
            AbstractButton {
                id: previewButton
                objectName: "diagnosticsPreview"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                implicitWidth: contentItem.implicitWidth
                implicitHeight: 24
                Accessible.name: box.previewShown ? qsTr("Hide diagnostics preview") : qsTr("Preview diagnostics")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Show exactly what would be sent")
                ToolTip.delay: 600
                onClicked: if (box.model) box.model.showPreview = !box.model.showPreview
                contentItem: Row {
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Preview")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    Image {
                        objectName: "previewChevron"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        sourceSize.width: 9
                        sourceSize.height: 9
                        source: SymbolImage.source("chevron.right", Theme.colors.fg2)
                        rotation: box.previewShown ? 90 : 0
                        Behavior on rotation {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
                        }
                    }
                }
            }
        }
        Column {
            objectName: "diagnosticsPreviewPane"
            width: column.width
            visible: opacity > 0
            opacity: box.previewShown ? 1 : 0
            height: box.previewShown ? implicitHeight : 0
            Behavior on opacity {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
            }
            Rectangle { width: column.width; height: 1; color: Theme.colors.line }
            ScrollView {
                width: column.width
                height: 124
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                background: Rectangle { color: Theme.colors.codeBackground }
                TextEdit {
                    objectName: "diagnosticsText"
                    width: column.width
                    padding: 12
                    text: box.model ? box.model.diagnostics : ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: box.model !== null && box.model.includeDiagnostics ? Theme.colors.code : Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
            }
        }
    }
}

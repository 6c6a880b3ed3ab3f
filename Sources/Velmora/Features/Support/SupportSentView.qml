// The confirmation after a report was sent: a check badge, "Ticket <id>
// sent", a hint to keep the id, "Copy id" (which reads "Copied" for a moment)
// and the button that ends it (Done in the sheet, Send another on the page),
// which Return presses.
import QtQuick
import Velmora.Design
import Velmora.Features.Support

Item {
    id: sent
    property string ticket
    property string doneTitle: qsTr("Done")
    readonly property alias copier: copier
    signal done()

    implicitHeight: column.implicitHeight + 36
    focus: true
    Keys.onReturnPressed: sent.done()
    Keys.onEnterPressed: sent.done()

    SupportTicketCopy { id: copier }

    Column {
        id: column
        y: 18
        width: sent.width
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 46
            height: 46
            radius: 23
            color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.14)
            border.width: 1
            border.color: Qt.rgba(Theme.colors.ok.r, Theme.colors.ok.g, Theme.colors.ok.b, 0.35)
            Accessible.ignored: true
            Image {
                anchors.centerIn: parent
                width: 18
                height: 18
                sourceSize.width: 18
                sourceSize.height: 18
                source: SymbolImage.source("checkmark", Theme.colors.okText)
            }
        }
        Item { width: 1; height: 14 }
        TextEdit {
            objectName: "supportTicket"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Ticket %1 sent").arg(sent.ticket)
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 4
            text: qsTr("Keep this id if you write again.")
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Item { width: 1; height: 20 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            SecondaryButton {
                objectName: "supportCopyId"
                implicitWidth: Math.max(76, contentItem.implicitWidth) + 2 * sidePadding
                text: copier.copied ? qsTr("Copied") : qsTr("Copy id")
                symbol: copier.copied ? "checkmark" : "doc.on.doc"
                onClicked: copier.copy(sent.ticket)
            }
            PrimaryButton {
                objectName: "supportDone"
                implicitWidth: Math.max(64, contentItem.implicitWidth) + 24
                text: sent.doneTitle
                onClicked: sent.done()
            }
        }
    }
}

// The confirmation after a report was sent, with its ticket.
import QtQuick
import Velmora

Column {
    id: sent
    property string ticket
    property string doneTitle: qsTr("Done")
    signal done()

    spacing: 10
    Text {
        text: qsTr("Thanks — your report was sent.")
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font: Theme.fonts.cardTitle
    }
    Text {
        objectName: "supportTicket"
        text: qsTr("Ticket %1").arg(sent.ticket)
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font: Theme.fonts.body
    }
    SecondaryButton {
        objectName: "supportDone"
        text: sent.doneTitle
        onClicked: sent.done()
    }
}

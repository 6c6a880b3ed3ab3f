// The change since the previous scan of the same folders: for now its title
// and how many folders grew and shrank.
import QtQuick
import Velmora

Card {
    id: card
    property int grewCount: 0
    property int shrankCount: 0

    CardHeader {
        title: qsTr("Since previous scan")
        Pill { tone: "grey"; text: qsTr("%1 grew · %2 shrank").arg(card.grewCount).arg(card.shrankCount) }
    }
}

// A query's one-line status while rows arrive: the small loader, the label
// and, when the query knows how far it is, the whole percentage.
import QtQuick
import Velmora.Design

Row {
    id: status
    property var fraction: undefined  // untyped: a fraction, or undefined while unknown
    property string label: ""
    readonly property string text: Percent.fetchText(label, fraction)

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    LedgerLoader {
        anchors.verticalCenter: parent.verticalCenter
        size: "inline"
        label: status.label
    }
    Text {
        objectName: "fetchText"
        anchors.verticalCenter: parent.verticalCenter
        text: status.text
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.kpi.family
        font.pixelSize: 12
    }
}

// Where a period's or a growth event's bytes came from. For now it names
// its subject; standalone it sits in its own card's padding, embedded it
// draws no frame.
import QtQuick
import Velmora

Column {
    id: view
    objectName: "explainGrowthView"
    property string subjectTitle: ""
    property bool embedded: false
    property bool detailsInitiallyOpen: false
    spacing: 6

    Text {
        objectName: "explainSubject"
        width: parent.width
        text: view.subjectTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
}

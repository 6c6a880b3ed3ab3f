// A period's or a growth event's explanation under its title: the
// "sparkles" heading with "Explain" and the title on one line, then the
// growth explanation of the subject; 420 wide.
import QtQuick
import Velmora

Column {
    id: panel
    objectName: "explainPeriodPanel"
    property string title: ""
    property string subjectTitle: ""
    width: 420
    padding: 16
    spacing: 10

    Row {
        width: panel.width - 2 * panel.padding
        spacing: 6
        AISparkleIcon { anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Explain")
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "periodTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - heading.width - 20 - 2 * parent.spacing
            text: panel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
    }
    ExplainGrowthView {
        width: panel.width - 2 * panel.padding
        subjectTitle: panel.subjectTitle
        embedded: true
        detailsInitiallyOpen: true
    }
}

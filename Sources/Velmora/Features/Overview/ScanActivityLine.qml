// One line on what the running scan does now (its counts and bytes, or the
// workflow's own words), cut in the middle; 16 points high even when empty.
import QtQuick
import Velmora.Design

Text {
    property string activity: ""
    objectName: "activityLine"
    height: 16
    text: activity
    textFormat: Text.PlainText
    color: Theme.colors.fg2
    font.family: Theme.fonts.kpi.family
    font.pixelSize: 12
    elide: Text.ElideMiddle
    maximumLineCount: 1
    horizontalAlignment: Text.AlignHCenter
}

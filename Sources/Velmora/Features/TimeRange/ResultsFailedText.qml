// The page text where the committed range's results could not be read.
import QtQuick
import Velmora.Design
import Velmora.Features.TimeRange

Text {
    property TimeRangePageModel model
    objectName: "resultsFailed"
    width: parent ? parent.width : implicitWidth
    text: model ? model.resultsFailedText : ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Theme.colors.fg2
    font.family: Theme.fonts.body.family
    font.pixelSize: 12
}

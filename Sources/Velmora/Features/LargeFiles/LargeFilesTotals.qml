// The totals line above the Large Files list: the bytes of every loaded row
// (counting to a new figure) and "in N files", with ", the largest 500" once
// the list is full. Nothing without rows.
import QtQuick
import Velmora.Design
import Velmora.Features.LargeFiles

Row {
    id: totals
    property LargeFilesController controller
    visible: controller.rowCount > 0
    spacing: 6

    CountUpBytes {
        id: figure
        objectName: "totalBytes"
        bytes: totals.controller.totalBytes
        color: Theme.colors.fg
        // The highlight font's size and weight with tabular digits.
        font.family: Theme.fonts.kpi.family
        font.pixelSize: Theme.fonts.highlight.pixelSize
        font.weight: Theme.fonts.highlight.weight
    }
    Text {
        objectName: "totalsText"
        anchors.baseline: figure.baseline
        text: totals.controller.totalsText
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
}

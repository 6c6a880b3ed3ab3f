// Day, Week or Month for the histogram: the pinned size, else the automatic
// one; picking the automatic size unpins.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.TimeRange

SegmentedControl {
    id: control
    objectName: "granularityControl"
    property TimeRangePageModel model
    options: [{ value: "day", label: qsTr("Day") }, { value: "week", label: qsTr("Week") },
              { value: "month", label: qsTr("Month") }]
    selection: model ? model.granularity : "day"
    onActivated: (value) => model.chooseGranularity(value)
    Accessible.name: qsTr("Bucket size")
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: model ? model.granularityHelp : ""
    ToolTip.delay: 600
}

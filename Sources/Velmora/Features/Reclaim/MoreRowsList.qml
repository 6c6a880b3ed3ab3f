// A list of a reclaim's rows that shows the first ones only. It holds the
// line its footer shows about the rest, and the room its rows leave at their
// right end for a scroll bar shown at rest; the footer and the rows read
// them through their ListView.view.
import QtQuick

ListView {
    property string moreText: ""
    property real rowInset: 0
}

// A list of a reclaim's rows that shows the first ones only. It holds the
// line its footer shows about the rest; the footer reads it through its
// ListView.view.
import QtQuick

ListView {
    property string moreText: ""
}

// A list of answer rows: one row per entry of `model`, drawn by `delegate`
// (whose root is a ListRow), with a hairline between rows, never above the
// first or below the last. A plain Repeater: answer lists are short.
import QtQuick

Column {
    id: list
    property alias model: repeater.model
    property alias delegate: repeater.delegate
    readonly property alias count: repeater.count

    spacing: 0
    visible: repeater.count > 0

    Repeater { id: repeater }
}

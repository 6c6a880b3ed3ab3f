// The What's New card's progress bar: one thin segment per page sharing the
// width, the pages already seen full, the current one filled to `progress`
// and the later ones empty. Each segment is a button that turns to its page
// (the current one too, which starts it again).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: bar
    property int count: 0
    property int current: 0
    property real progress: 0
    signal select(int index)
    readonly property real spacing: 5
    readonly property real segmentWidth: count > 0 ? Math.max(0, (width - spacing * (count - 1)) / count) : 0
    implicitHeight: 14

    Row {
        anchors.fill: parent
        spacing: bar.spacing

        Repeater {
            model: Math.max(0, bar.count)

            AbstractButton {
                id: segment
                required property int index
                readonly property bool seen: index < bar.current
                readonly property real fill: seen ? 1 : index === bar.current ? bar.progress : 0
                objectName: "segment" + index
                width: bar.segmentWidth
                height: 14
                hoverEnabled: true
                focusPolicy: Qt.NoFocus
                Accessible.name: qsTr("Highlight %1 of %2").arg(index + 1).arg(bar.count)
                Accessible.selected: index === bar.current
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Highlight %1").arg(index + 1)
                onClicked: bar.select(index)

                background: Item {}
                contentItem: Item {
                    Rectangle {
                        objectName: "track"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: Qt.rgba(1, 1, 1, 0.1)
                        clip: true

                        Rectangle {
                            objectName: "seenFill"
                            visible: segment.seen
                            width: parent.width
                            height: parent.height
                            radius: 1.5
                            color: Qt.rgba(Theme.colors.fg2.r, Theme.colors.fg2.g, Theme.colors.fg2.b, 0.75)
                        }
                        GradientFill {
                            objectName: "fill"
                            visible: !segment.seen
                            width: parent.width * Math.min(Math.max(segment.fill, 0), 1)
                            height: parent.height
                            radius: 1.5
                            start: Qt.point(0, 0.5)
                            end: Qt.point(1, 0.5)
                            colors: [Theme.colors.accentA, Theme.colors.accentB]
                        }
                    }
                }
            }
        }
    }
}

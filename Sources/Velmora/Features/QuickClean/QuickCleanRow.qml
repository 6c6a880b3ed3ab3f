// One row of the Quick Clean cards: the check box (auto rows that can be
// picked), the lock glyph (auto rows the protected list locks) or an empty
// 16-point space (rows of the other tiers), the cache row content, and the
// compact explain button with the row's size. Padded 10 above and below and
// 4 at the sides; only pickable cards tint under the pointer. A click
// anywhere on the content flips the check box.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

HoverTint {
    id: row
    property var facts: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    // "check", "lock" or "space".
    property string lead: "check"
    property bool tinted: true
    signal toggled(bool selected)

    color: tinted && hovering ? Theme.colors.rowHover : "transparent"
    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight + 20

    RowLayout {
        id: line
        x: 4
        y: 10
        width: row.width - 8
        spacing: 10
        Item {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            Layout.alignment: Qt.AlignVCenter
            CheckboxGlyph {
                objectName: "rowCheck"
                visible: row.lead === "check"
                anchors.centerIn: parent
                isOn: row.facts.selected === true
            }
            MouseArea {
                anchors.fill: parent
                enabled: row.lead === "check"
                onClicked: row.toggled(!(row.facts.selected === true))
            }
            ProtectedGlyph {
                objectName: "rowLock"
                visible: row.lead === "lock"
                anchors.centerIn: parent
                reason: row.facts.lockReason || ""
            }
        }
        CacheRowContent {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            facts: row.facts
            onClicked: if (row.lead === "check") row.toggled(!(row.facts.selected === true))
        }
        ExplainButton {
            Layout.alignment: Qt.AlignVCenter
            path: row.facts.path || ""
            style: "compact"
            allocSize: row.facts.bytes
            appState: row.appState
        }
    }
}

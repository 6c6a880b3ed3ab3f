// The Time Range controls card: the file date (Date Added only when the scan
// recorded it), the presets, the From and To days, the scope menu when the
// scan has several roots, and the range in words (beside them, or under them
// when it does not fit there); the rescan hint under it when the scan has no
// Date Added.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.TimeRange

Item {
    id: card
    property TimeRangePageModel model
    implicitHeight: frame.height
    height: implicitHeight

    Card {
        id: frame
        width: parent.width
        Item {
            id: controlsBox
            // The range in words beside the controls when it fits there, under them otherwise.
            readonly property bool summaryBeside: row.width + 8 + summaryText.implicitWidth <= width
            width: parent.width
            height: summaryBeside || !summaryText.visible ? row.height : row.height + 8 + summaryText.height
            Row {
                id: row
                objectName: "controlsRow"
                spacing: 14
                SegmentedControl {
                    id: fieldControl
                    objectName: "fieldControl"
                    anchors.verticalCenter: parent.verticalCenter
                    options: [{ value: "added", label: qsTr("Date Added") }, { value: "modified", label: qsTr("Modified") }]
                    selection: card.model ? card.model.field : "modified"
                    disabled: card.model && card.model.hasAddedKnownFalse ? ["added"] : []
                    onActivated: (value) => card.model.chooseField(value)
                    HoverHandler { id: fieldHover }
                    ToolTip.visible: fieldHover.hovered
                    ToolTip.text: card.model ? card.model.fieldHelp : ""
                    ToolTip.delay: 600
                }
                SegmentedControl {
                    id: presetControl
                    objectName: "presetControl"
                    anchors.verticalCenter: parent.verticalCenter
                    options: [{ value: "30D", label: "30D" }, { value: "90D", label: "90D" }, { value: "6M", label: "6M" },
                              { value: "1Y", label: "1Y" }, { value: "Custom", label: "Custom" }]
                    onActivated: (value) => card.model.choosePreset(value)
                }
                // A press writes the control's selection itself, which would end a
                // plain binding: the model's preset (Custom after a drag) is
                // written again on every change.
                Binding {
                    target: presetControl
                    property: "selection"
                    value: card.model ? card.model.preset : "30D"
                }
                DateField {
                    objectName: "fromField"
                    anchors.verticalCenter: parent.verticalCenter
                    model: card.model ? card.model.fromField : null
                }
                DateField {
                    objectName: "toField"
                    anchors.verticalCenter: parent.verticalCenter
                    model: card.model ? card.model.toField : null
                }
                SecondaryButton {
                    id: scopeButton
                    objectName: "scopeButton"
                    visible: card.model !== null && card.model.scopeShown
                    anchors.verticalCenter: parent.verticalCenter
                    buttonHeight: 26
                    sidePadding: 10
                    symbol: "folder"
                    text: card.model ? card.model.scopeLabel : ""
                    // The root's path in the monospaced face.
                    contentItem: ButtonLabel {
                        text: scopeButton.text
                        symbol: scopeButton.symbol
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12
                    }
                    ToolTip.visible: hovering
                    ToolTip.text: qsTr("Limit the analysis to one scan root")
                    ToolTip.delay: 600
                    onClicked: scopeMenu.popupAt(null, null)
                }
            }
            RangeSummaryText {
                id: summaryText
                objectName: "rangeSummary"
                x: parent.width - width
                y: controlsBox.summaryBeside ? (row.height - height) / 2 : row.height + 8
                width: Math.min(implicitWidth, parent.width)
                visible: card.model !== null && card.model.summary !== ""
                text: card.model ? card.model.summary : ""
            }
        }
    }

    PointerMenu {
        id: scopeMenu
        objectName: "scopeMenu"
        Repeater {
            model: card.model ? card.model.scopeItems : []
            ClosureMenuItem {
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                text: modelData.title
                checkable: true
                checked: modelData.checked
                handler: () => card.model.chooseScope(index - 1)
            }
        }
    }

    Row {
        objectName: "rescanHint"
        visible: card.model !== null && card.model.hasAddedKnownFalse
        x: 16
        y: frame.height + 22 - height
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Rescan to use Date Added.")
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
        Text {
            objectName: "rescanHintButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Quick Scan")
            color: Theme.colors.accentText
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: card.model.quickScan()
            TapHandler { onTapped: card.model.quickScan() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}

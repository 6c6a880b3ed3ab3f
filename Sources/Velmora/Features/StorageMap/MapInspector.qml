// The storage map's side panel: what kind of node it describes (the pinned
// tile or the folder shown), whether the protected list covers it, its name,
// size and path (selectable, never cut), a grid of facts and its actions; the
// card's context menu protects or unprotects it. It keeps no state: `model`
// (a MapInspectorModel) says what to show and runs every action.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Explain
import Velmora.Features.StorageMap

Card {
    id: inspector
    property MapInspectorModel model: null
    readonly property bool ready: model !== null && model.hasNode
    readonly property alias protectMenu: protectMenu
    readonly property alias explain: explainButton
    objectName: "mapInspector"

    Column {
        width: parent.width
        spacing: 12

        // Header: the pill or eyebrow, the protected pill, and the clear button at the end.
        Item {
            objectName: "inspectorHeader"
            width: parent.width
            height: 24
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Pill {
                    objectName: "selectedPill"
                    visible: inspector.ready && inspector.model.isPinned
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Selected")
                    tone: "blue"
                    systemImage: "scope"
                }
                Eyebrow {
                    objectName: "inspectorEyebrow"
                    visible: inspector.ready && !inspector.model.isPinned
                    anchors.verticalCenter: parent.verticalCenter
                    caption: inspector.ready ? inspector.model.eyebrow : ""
                    color: Theme.colors.fg3
                }
                Pill {
                    objectName: "protectedPill"
                    visible: inspector.ready && inspector.model.isProtected
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Protected")
                    tone: "grey"
                    systemImage: "lock.fill"
                    HoverHandler { id: protectedHover }
                    ToolTip.visible: protectedHover.hovered
                    ToolTip.text: inspector.ready ? inspector.model.protectedHelp : ""
                    ToolTip.delay: 600
                }
                // A place that is never reclaimed: a lock with the rule's sentence.
                ProtectedGlyph {
                    objectName: "neverReclaimedMark"
                    reason: inspector.ready ? (inspector.model.neverReclaimedHelp || "") : ""
                    help: reason
                    visible: reason !== ""
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            IconButton {
                objectName: "clearSelection"
                visible: inspector.ready && inspector.model.isPinned
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark"
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Clear selection (Esc)")
                ToolTip.delay: 600
                Accessible.name: qsTr("Clear selection")
                onClicked: inspector.model.requestClear()
            }
        }

        Row {
            width: parent.width
            spacing: 8
            Swatch {
                anchors.verticalCenter: parent.verticalCenter
                size: 10
                color: inspector.ready ? inspector.model.color : Theme.colors.catOther
            }
            Text {
                objectName: "inspectorName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18
                text: inspector.ready ? inspector.model.name : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }

        Text {
            objectName: "inspectorSize"
            text: inspector.ready ? inspector.model.sizeText : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 26
            font.weight: Font.Bold
        }

        // Selectable and copyable, wrapped wherever it must be: never cut.
        TextEdit {
            objectName: "inspectorPath"
            width: parent.width
            text: inspector.ready ? inspector.model.pathLine : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: Theme.colors.fg2
            selectionColor: Theme.colors.accentSoft
            selectedTextColor: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }

        Column {
            objectName: "inspectorFacts"
            width: parent.width
            spacing: 6
            Repeater {
                model: inspector.ready ? inspector.model.rows : []
                delegate: Item {
                    id: itemDelegate
                    objectName: "factRow"
                    required property var modelData  // untyped: a row of a JavaScript array model
                    width: parent.width
                    height: Math.max(factLabel.implicitHeight, factValue.implicitHeight)
                    Text {
                        id: factLabel
                        objectName: "factLabel"
                        text: itemDelegate.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    Text {
                        id: factValue
                        objectName: "factValue"
                        anchors.right: parent.right
                        width: Math.max(0, parent.width - factLabel.implicitWidth - 12)
                        horizontalAlignment: Text.AlignRight
                        text: itemDelegate.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideLeft
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12
                    }
                }
            }
        }

        Column {
            objectName: "inspectorActions"
            width: parent.width
            spacing: 8
            SecondaryButton {
                objectName: "revealButton"
                width: parent.width
                buttonHeight: 30
                sidePadding: 12
                text: inspector.ready ? inspector.model.revealTitle : ""
                symbol: "folder"
                enabled: inspector.ready && inspector.model.revealEnabled
                onClicked: inspector.model.requestReveal()
            }
            // Not for the remainder (no path, so nothing drawn); folders may open a folder in the map.
            ExplainButton {
                id: explainButton
                objectName: "inspectorExplain"
                style: "label"
                path: inspector.ready && inspector.model.showsExplain ? inspector.model.path : ""
                allocSize: inspector.ready ? inspector.model.allocSize : undefined
                appState: inspector.model && inspector.model.appState ? inspector.model.appState : null
                drill: inspector.ready && inspector.model.explainDrills
                       ? function(folder) { inspector.model.requestDrill(folder) } : null
            }
            PrimaryButton {
                objectName: "reviewButton"
                visible: inspector.ready && inspector.model.showsReview
                width: parent.width
                tone: "accent"
                buttonHeight: 30
                text: qsTr("Review & reclaim") + "  " + (inspector.ready ? inspector.model.reviewSizeText : "")
                symbol: "chevron.right"
                symbolTrailing: true
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Review what would move to the Trash")
                ToolTip.delay: 600
                onClicked: inspector.model.requestReview()
            }
            SecondaryButton {
                objectName: "openButton"
                visible: inspector.ready && inspector.model.showsOpen
                width: parent.width
                buttonHeight: 30
                sidePadding: 12
                text: qsTr("Open folder")
                symbol: "arrow.down.forward.square"
                ToolTip.visible: hovering
                ToolTip.text: qsTr("Open this folder in the map (double-click)")
                ToolTip.delay: 600
                onClicked: inspector.model.requestOpen()
            }
        }
    }

    // The context menu: the one protect item, or nothing.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => {
            if (!inspector.ready || !inspector.model.protectItem) return
            protectMenu.popupAt(inspector, point.position)
        }
    }
    PointerMenu {
        id: protectMenu
        objectName: "protectMenu"
        ClosureMenuItem {
            objectName: "protectItem"
            readonly property var item: inspector.ready ? inspector.model.protectItem : null  // untyped: a JavaScript object, or null
            text: item ? item.title : ""
            symbol: item ? item.symbol : ""
            enabled: item ? item.enabled : false
            handler: function() { inspector.model.runProtectItem() }
        }
    }
}

// The local models of the Dev Caches page as one collapsible card: the
// header with the expand button, "Models" and the count, what the panel
// covers, the bytes of weights stored twice and the total with those counted
// once; while expanded the model rows, and under them the selection bar with
// the count and bytes ticked, "Clear" and the review of the ticked models
// that are not locked. Collapsing keeps the selection (the page model owns it).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.DevCaches

Card {
    id: panel
    property DevCachesModel pageModel
    required property VelmoraAppState appState
    property bool startExpanded: true
    property bool expanded: startExpanded
    readonly property var library: pageModel ? pageModel.library : ({})  // untyped: a JavaScript object
    readonly property var entries: library.entries || []  // untyped: a JavaScript array
    readonly property var summary: pageModel ? pageModel.selectionSummary : ({})  // untyped: a JavaScript object

    RowLayout {
        width: parent.width
        height: 28
        spacing: 8

        AbstractButton {
            id: expander
            objectName: "modelsExpand"
            Layout.alignment: Qt.AlignVCenter
            hoverEnabled: true
            padding: 0
            Accessible.name: panel.expanded ? qsTr("Collapse Models") : qsTr("Expand Models")
            onClicked: panel.expanded = !panel.expanded
            contentItem: Row {
                spacing: 7
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source(panel.expanded ? "chevron.down" : "chevron.right",
                            Theme.colors.fg3)
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 14
                    sourceSize.height: 14
                    source: SymbolImage.source("cpu", Theme.colors.fg2)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Models")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Pill {
                    objectName: "modelsCount"
                    anchors.verticalCenter: parent.verticalCenter
                    tone: "grey"
                    text: String(panel.library.count || 0)
                }
            }
        }
        InfoButton {
            objectName: "modelsInfo"
            Layout.alignment: Qt.AlignVCenter
            help: qsTr("About Models")
            title: qsTr("Models")
            paragraphs: [
                qsTr("Local models from Ollama, LM Studio, Hugging Face (MLX included) and Docker Model Runner."),
                qsTr("The date is when the files were written. No tool records when a model was last loaded."),
                qsTr("Weights stored by more than one tool are counted once in the total.")
            ]
        }
        Item { Layout.fillWidth: true }
        Pill {
            objectName: "modelsDuplicate"
            Layout.alignment: Qt.AlignVCenter
            visible: (panel.library.duplicateText || "") !== ""
            tone: "warn"
            text: panel.library.duplicateText || ""
        }
        Text {
            objectName: "modelsTotal"
            Layout.alignment: Qt.AlignVCenter
            text: panel.library.totalText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
        }
    }

    Item { width: 1; height: panel.expanded && panel.entries.length > 0 ? 6 : 0 }

    Repeater {
        model: panel.expanded ? panel.entries : []
        delegate: Column {
            id: slot
            required property var modelData  // untyped: a row of a JavaScript array model
            width: panel.body.width
            Hairline {
                objectName: "modelHairline"
                visible: slot.modelData.hairline === true
                width: parent.width
            }
            ModelRow {
                width: parent.width
                entry: slot.modelData
                pageModel: panel.pageModel
                appState: panel.appState
            }
        }
    }

    Item { width: 1; height: selectionBar.visible ? 8 : 0 }

    Rectangle {
        id: selectionBar
        objectName: "modelsSelectionBar"
        visible: panel.expanded && (panel.summary.selectedCount || 0) > 0
        width: parent.width
        height: visible ? 44 : 0
        radius: 10
        color: Theme.colors.fill
        border.width: 1
        border.color: Theme.colors.line

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 10
            Text {
                objectName: "modelsSelected"
                text: panel.summary.selectedText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Text {
                objectName: "modelsSelectedBytes"
                text: panel.summary.selectedBytesText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: clearButton
                objectName: "modelsClear"
                hoverEnabled: true
                padding: 4
                onClicked: panel.pageModel.clearSelection()
                contentItem: Text {
                    text: qsTr("Clear")
                    textFormat: Text.PlainText
                    color: clearButton.hovered ? Theme.colors.fg : Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            ReviewButton {
                objectName: "modelsReview"
                onClicked: panel.pageModel.reviewModels()
            }
        }
    }
}

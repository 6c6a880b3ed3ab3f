// The Index tab's header and card, drawn from the compaction model's phase:
// reading the index, the figures with the Compact index button or the reason
// it may not start, the confirmation row (Escape cancels, Return compacts),
// the running view with its elapsed time, the result, or the error with Retry.
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.State

Column {
    id: content
    // The IndexMaintenanceModel, and the header's texts.
    property IndexMaintenanceModel model: null
    property string subtitle: ""
    property string info: ""
    readonly property string phase: model ? model.phaseName : "loading"
    readonly property var values: model ? model.content : ({})  // untyped: a JavaScript object

    x: 22
    y: 22
    width: 480
    spacing: 16

    ViewHeader {
        title: qsTr("Index")
        subtitle: content.subtitle
        info: content.info
    }

    Card {
        id: card
        objectName: "indexCard"
        body.spacing: 12
        Behavior on implicitHeight { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        // Reading the figures.
        Row {
            objectName: "loadingRow"
            visible: content.phase === "loading"
            height: Math.max(64, implicitHeight)
            spacing: 8
            LedgerLoader {
                anchors.verticalCenter: parent.verticalCenter
                size: "inline"
                label: qsTr("Reading the index")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Reading the index")
                textFormat: Text.PlainText
                font: Theme.fonts.body
                color: Theme.colors.fg2
            }
        }

        // The figures: file bytes with the pill, then the usage bar.
        Column {
            objectName: "summary"
            visible: content.values.hasStats === true && content.phase !== "compacting"
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: Math.max(bytesText.implicitHeight, pill.height)
                Text {
                    id: bytesText
                    objectName: "fileBytes"
                    text: content.values.fileBytes !== undefined ? content.values.fileBytes : ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.kpi
                    color: Theme.colors.fg
                    HoverHandler { id: bytesHover }
                    ToolTip.visible: bytesHover.hovered && content.phase !== "done"
                    ToolTip.text: qsTr("Index file plus its write log")
                }
                Text {
                    objectName: "fromText"
                    visible: content.phase === "done"
                    anchors.left: bytesText.right
                    anchors.leftMargin: 8
                    anchors.baseline: bytesText.baseline
                    text: content.values.fromText !== undefined ? content.values.fromText : ""
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    color: Theme.colors.fg3
                }
                Pill {
                    id: pill
                    objectName: "freePill"
                    visible: content.values.pillVisible === true && content.phase !== "done"
                    anchors.right: parent.right
                    anchors.verticalCenter: bytesText.verticalCenter
                    text: content.values.pillText !== undefined ? content.values.pillText : ""
                    tone: content.values.pillTone !== undefined ? content.values.pillTone : "grey"
                    HoverHandler { id: pillHover }
                    ToolTip.visible: pillHover.hovered
                    ToolTip.text: qsTr("Free pages left by deleted scans")
                }
            }
            IndexUsageBar {
                objectName: "usageBar"
                content: content.values
                model: content.model
            }
        }

        // Ready: the reason against compacting, or nothing, then the button.
        Item {
            objectName: "actionRow"
            visible: content.phase === "ready"
            width: parent.width
            height: Math.max(compactButton.height, refusalText.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - compactButton.width - 12
                spacing: 8
                visible: refusalText.text !== ""
                Image {
                    objectName: "refusalSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    source: content.values.refusalSymbol !== undefined
                            ? SymbolImage.source(content.values.refusalSymbol,
                                    content.values.refusalIsOk ? Theme.colors.okText : Theme.colors.fg3)
                            : ""
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
                Text {
                    id: refusalText
                    objectName: "refusalText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    text: content.values.refusal !== undefined ? content.values.refusal : ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.cardSubtitle
                    color: Theme.colors.fg2
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            PrimaryButton {
                id: compactButton
                objectName: "compactIndexButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Compact index")
                buttonHeight: 26
                enabled: content.values.canCompact === true
                opacity: enabled ? 1 : 0.45
                onClicked: if (content.model) content.model.beginConfirm()
            }
        }

        // The confirmation.
        Item {
            objectName: "confirmRow"
            visible: content.phase === "confirming"
            width: parent.width
            height: Math.max(confirmButtons.height, confirmText.implicitHeight)
            Text {
                id: confirmText
                objectName: "confirmLine"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - confirmButtons.width - 12
                text: content.values.confirmLine !== undefined ? content.values.confirmLine : ""
                textFormat: Text.PlainText
                font: Theme.fonts.cardSubtitle
                color: Theme.colors.fg2
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            Row {
                id: confirmButtons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    buttonHeight: 26
                    sidePadding: 10
                    onClicked: if (content.model) content.model.cancel()
                }
                PrimaryButton {
                    objectName: "compactButton"
                    text: qsTr("Compact")
                    buttonHeight: 26
                    onClicked: if (content.model) content.model.compact()
                }
            }
        }

        // Compacting, with the elapsed time.
        Row {
            objectName: "compactingRow"
            visible: content.phase === "compacting"
            height: Math.max(64, implicitHeight)
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Compacting") + ", " + elapsedText.text
            LedgerLoader {
                anchors.verticalCenter: parent.verticalCenter
                size: "section"
                label: qsTr("Compacting the index")
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: qsTr("Compacting")
                    textFormat: Text.PlainText
                    font: Theme.fonts.cardTitle
                    color: Theme.colors.fg
                }
                Text {
                    id: elapsedText
                    objectName: "elapsedLine"
                    text: content.model ? content.model.elapsedLine : ""
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    color: Theme.colors.fg2
                }
            }
        }

        // Done: the result line and Done.
        Item {
            objectName: "doneRow"
            visible: content.phase === "done"
            width: parent.width
            height: Math.max(doneButton.height, resultText.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: SymbolImage.source("checkmark.circle.fill", Theme.colors.okText)
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
                Text {
                    id: resultText
                    objectName: "resultLine"
                    anchors.verticalCenter: parent.verticalCenter
                    text: content.values.resultLine !== undefined ? content.values.resultLine : ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.body
                    color: Theme.colors.fg
                }
            }
            SecondaryButton {
                id: doneButton
                objectName: "doneButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Done")
                buttonHeight: 26
                sidePadding: 10
                onClicked: if (content.model) content.model.reload()
            }
        }

        // Failed: the message and Retry.
        Item {
            objectName: "failedRow"
            visible: content.phase === "failed"
            width: parent.width
            height: Math.max(retryButton.height, failedText.implicitHeight)
            Image {
                id: warnSymbol
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.warnText)
                sourceSize.width: 12
                sourceSize.height: 12
            }
            Text {
                id: failedText
                objectName: "failedMessage"
                anchors.left: warnSymbol.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - warnSymbol.width - retryButton.width - 28
                text: content.values.message !== undefined ? content.values.message : ""
                textFormat: Text.PlainText
                font: Theme.fonts.cardSubtitle
                color: Theme.colors.fg2
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            SecondaryButton {
                id: retryButton
                objectName: "retryButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Retry")
                buttonHeight: 26
                sidePadding: 10
                onClicked: if (content.model) content.model.reload()
            }
        }
    }

    // While the confirmation shows: Escape cancels, Return compacts.
    Shortcut {
        enabled: content.phase === "confirming" && content.visible
        sequences: ["Escape"]
        onActivated: content.model.cancel()
    }
    Shortcut {
        enabled: content.phase === "confirming" && content.visible
        sequences: ["Return", "Enter"]
        onActivated: content.model.compact()
    }
}

// The filter search's card: the "Built-in filters" mark with the matched size
// and count (or "Files"), the loader and Cancel while reading, "How filters
// work"; the chips (each removable), the unused words and the status lines;
// the gap-fill offer where the on-device model can run; the files 25 at a
// time with their picks; the footer with the picked total, the refusals,
// Clear and "Review & reclaim". `presenter` is an AskFilterCard (its `card`
// map from AskFilterCardRules).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.LargeFiles
import Velmora.Features.Ask
import QtQuick.Controls.Basic

Card {
    id: resultsCard
    property AskFilterCard presenter: null
    required property VelmoraAppState appState
    readonly property var card: presenter ? presenter.card : ({})  // untyped: a JavaScript object
    readonly property int pickedCount: card.pickedCount || 0
    signal review()

    padding: 0

    component StatusLine: Row {
        property string symbol
        property string text
        property string help: ""
        spacing: 6
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 10
            sourceSize.height: 10
            source: SymbolImage.source(parent.symbol, Theme.colors.fg2)
        }
        Text {
            text: parent.text
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            HoverHandler { id: lineHover }
            ToolTip.visible: lineHover.hovered && parent.help !== ""
            ToolTip.text: parent.help
            ToolTip.delay: 600
        }
    }

    Column {
        width: parent.width

        RowLayout {
            objectName: "cardHeader"
            x: 16
            width: parent.width - 32
            height: implicitHeight + 28
            spacing: 8
            Pill {
                objectName: "builtInPill"
                readonly property string help: qsTr("Read from your words with fixed rules, then from the scan index. No model.")
                text: qsTr("Built-in filters")
                tone: "ok"
                systemImage: "bolt.fill"
            }
            Text {
                objectName: "matchBytes"
                visible: resultsCard.card.hasResult === true
                text: resultsCard.card.matchBytes || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "matchCount"
                visible: resultsCard.card.hasResult === true
                text: resultsCard.card.countText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                objectName: "filesTitle"
                visible: resultsCard.card.hasResult !== true
                text: qsTr("Files")
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            LedgerLoader {
                objectName: "readingLoader"
                visible: resultsCard.card.isLoading === true
                size: "inline"
                label: resultsCard.card.loaderLabel || ""
            }
            Text {
                visible: resultsCard.card.isLoading === true
                text: resultsCard.card.loaderLabel || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            SecondaryButton {
                objectName: "cancelButton"
                readonly property string help: qsTr("Stops this search. Change a chip or ask again to read again.")
                visible: resultsCard.card.isLoading === true
                buttonHeight: 24
                sidePadding: 9
                text: qsTr("Cancel")
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: resultsCard.presenter.stop()
            }
            InfoButton {
                objectName: "filtersInfo"
                help: qsTr("More info")
                title: qsTr("How filters work")
                paragraphs: resultsCard.card.infoParagraphs || []
            }
        }

        Column {
            objectName: "chipsSection"
            x: 16
            width: parent.width - 32
            spacing: 8
            bottomPadding: 12
            WrapLayout {
                id: chipFlow
                objectName: "activeChips"
                width: parent.width
                height: implicitHeight
                spacing: 6
                lineSpacing: 6
                Repeater {
                    model: resultsCard.card.chips || []
                    AskFilterChipView {
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        objectName: "activeChip"
                        chip: modelData
                        removable: true
                        onRemoveRequested: resultsCard.presenter.removeChip(index)
                    }
                }
                Repeater {
                    model: resultsCard.card.unparsed || []
                    AskUnparsedChip { required property var modelData; objectName: "unparsedChip"; text: modelData; maximumWidth: chipFlow.width }  // untyped: a row of a JavaScript array model
                }
                Text {
                    objectName: "noFilters"
                    visible: resultsCard.card.noFilters === true
                    height: 26
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("No filters: largest files")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Repeater {
                model: resultsCard.card.statusLines || []
                StatusLine {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "statusLine"
                    symbol: modelData.symbol
                    text: modelData.text
                    help: modelData.help
                }
            }
            Row {
                objectName: "gapFillRow"
                visible: resultsCard.card.showsGapFill === true
                spacing: 8
                SecondaryButton {
                    objectName: "gapFillButton"
                    readonly property string help: resultsCard.card.gapFillHelp ?? ""
                    buttonHeight: 26
                    sidePadding: 10
                    symbol: "apple.intelligence"
                    text: resultsCard.card.gapFillText ?? ""
                    enabled: resultsCard.card.aiRunning !== true
                    onClicked: resultsCard.presenter.fillGaps()
                }
                LedgerLoader {
                    visible: resultsCard.card.aiRunning === true
                    anchors.verticalCenter: parent.verticalCenter
                    size: "inline"
                    label: qsTr("Reading")
                }
            }
            AILabel {
                objectName: "aiChipsLabel"
                visible: (resultsCard.card.aiLabel || "") !== ""
                text: resultsCard.card.aiLabel || ""
            }
            Text {
                objectName: "aiError"
                visible: (resultsCard.card.aiError || "") !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: resultsCard.card.aiError || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }

        Column {
            objectName: "fileList"
            width: parent.width
            opacity: resultsCard.card.isLoading === true ? 0.55 : 1
            Repeater {
                model: resultsCard.card.rows || []
                Column {
                    id: columnDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: parent.width
                    Hairline { width: parent.width; visible: columnDelegate.index > 0 }
                    LargeFileRowView {
                        objectName: "fileRow"
                        width: parent.width
                        row: columnDelegate.modelData
                        appState: resultsCard.appState
                        onToggled: resultsCard.presenter.toggleRow(columnDelegate.modelData.path)
                    }
                }
            }
        }
        Item {
            width: parent.width
            visible: (resultsCard.card.moreText || "") !== ""
            height: visible ? moreButton.height + 20 : 0
            SecondaryButton {
                id: moreButton
                objectName: "showMoreButton"
                anchors.centerIn: parent
                buttonHeight: 30
                sidePadding: 12
                text: resultsCard.card.moreText || ""
                onClicked: resultsCard.presenter.showMore()
            }
        }
        SkeletonRows {
            objectName: "skeletonRows"
            visible: resultsCard.card.showsSkeleton === true
            x: 12
            width: parent.width - 24
            count: visible ? 4 : 0
        }
        Text {
            objectName: "emptyLine"
            visible: (resultsCard.card.emptyLine || "") !== ""
            width: parent.width
            padding: 22
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: resultsCard.card.emptyLine || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }

        Item {
            objectName: "footer"
            visible: resultsCard.card.showsFooter === true
            width: parent.width
            height: visible ? footerRow.implicitHeight + 20 : 0
            Hairline { width: parent.width }
            RowLayout {
                id: footerRow
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Text {
                    objectName: "pickHint"
                    visible: resultsCard.pickedCount < 1
                    text: qsTr("Click a row to pick it.")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                Row {
                    visible: resultsCard.pickedCount >= 1
                    spacing: 6
                    Text {
                        objectName: "pickedBytes"
                        text: resultsCard.card.pickedBytes || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "pickedCount"
                        anchors.baseline: parent.children[0].baseline
                        text: resultsCard.card.pickedText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                }
                Pill {
                    objectName: "skippedPill"
                    readonly property string help: resultsCard.card.skippedHelp || ""
                    visible: (resultsCard.card.skippedText || "") !== ""
                    text: resultsCard.card.skippedText || ""
                    tone: "warn"
                    systemImage: "exclamationmark.triangle.fill"
                    HoverHandler { id: skippedHover }
                    ToolTip.visible: skippedHover.hovered
                    ToolTip.text: help
                    ToolTip.delay: 300
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                SecondaryButton {
                    objectName: "clearButton"
                    visible: resultsCard.pickedCount >= 1
                    buttonHeight: 28
                    sidePadding: 10
                    text: qsTr("Clear")
                    onClicked: resultsCard.presenter.clearSelection()
                }
                PrimaryButton {
                    objectName: "reviewButton"
                    readonly property string help: qsTr("Opens the plan. Nothing moves until you confirm.")
                    tone: "accent"
                    buttonHeight: 28
                    text: qsTr("Review & reclaim")
                    symbol: "chevron.right"
                    symbolTrailing: true
                    enabled: resultsCard.pickedCount > 0
                    ToolTip.visible: hovering
                    ToolTip.text: help
                    ToolTip.delay: 600
                    onClicked: resultsCard.review()
                }
            }
        }
    }
}

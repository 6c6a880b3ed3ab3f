// The main card of the Overview's results: how full the shown disk is (its
// name, the usage bar, used, free and capacity) and how much the auto-tier
// caches give back without risk. At 1 GB or more the accent background, the
// rolling figure and "Review & reclaim"; below it a calm "Nothing urgent",
// which waits for the caches: while none has been read yet, "Reading".
// Wide: the two columns side by side (the reclaim column 370 wide) with a
// vertical divider; narrow: stacked 18 apart with a horizontal one.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Overview

Item {
    id: hero
    property OverviewCardsModel cards
    property bool wide: true
    readonly property var figures: cards ? cards.hero : ({})  // untyped: a JavaScript object
    readonly property bool banner: figures.banner === true
    readonly property real reclaimWidth: 370

    implicitHeight: content.height + 40
    width: parent ? parent.width : implicitWidth

    BannerBackground {
        objectName: "heroBanner"
        anchors.fill: parent
        visible: hero.banner
    }
    Rectangle {
        objectName: "heroCalm"
        anchors.fill: parent
        visible: !hero.banner
        radius: 14
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line
    }

    Item {
        id: content
        x: 22
        y: 20
        width: hero.width - 44
        height: hero.wide ? Math.max(diskColumn.implicitHeight, reclaimColumn.implicitHeight)
                          : diskColumn.implicitHeight + reclaimColumn.implicitHeight + 2 * 18 + 1

        Column {
            id: diskColumn
            objectName: "diskColumn"
            width: hero.wide ? content.width - hero.reclaimWidth - 49 : content.width
            spacing: 10

            Row {
                spacing: 4
                height: volumeName.implicitHeight
                Image {
                    objectName: "driveSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    source: SymbolImage.source(hero.figures.driveSymbol || "internaldrive", Theme.colors.fg3)
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
                Text {
                    id: volumeName
                    objectName: "volumeName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: hero.figures.volumeName || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                InfoButton {
                    objectName: "freeSpaceInfo"
                    anchors.verticalCenter: parent.verticalCenter
                    help: qsTr("About free space")
                    paragraphs: [hero.figures.freeSpaceInfo || ""]
                }
            }
            DiskUsageBar {
                objectName: "usageBar"
                visible: hero.figures.hasVolume === true
                width: parent.width
                fraction: hero.figures.usedFraction || 0
            }
            RowLayout {
                objectName: "figuresLine"
                visible: hero.figures.hasVolume === true
                width: parent.width
                spacing: 0
                Text {
                    objectName: "usedText"
                    text: hero.figures.usedText || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
                Text {
                    text: qsTr(" used · ")
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
                Text {
                    objectName: "freeText"
                    text: hero.figures.freeText || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
                Text {
                    text: qsTr(" free")
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                Text {
                    objectName: "capacityText"
                    text: hero.figures.capacityText || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 13
                }
            }
            Text {
                objectName: "noVolumeText"
                visible: hero.figures.hasVolume !== true
                text: hero.figures.noVolumeText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }

        Rectangle {
            objectName: "heroDivider"
            color: Theme.colors.line
            x: hero.wide ? diskColumn.width + 24 : 0
            y: hero.wide ? 2 : diskColumn.implicitHeight + 18
            width: hero.wide ? 1 : content.width
            height: hero.wide ? content.height - 4 : 1
        }

        Column {
            id: reclaimColumn
            objectName: "reclaimColumn"
            x: hero.wide ? content.width - hero.reclaimWidth : 0
            y: hero.wide ? (content.height - implicitHeight) / 2 : diskColumn.implicitHeight + 2 * 18 + 1
            width: hero.wide ? hero.reclaimWidth : content.width
            spacing: 10

            RowLayout {
                objectName: "bannerRow"
                visible: hero.banner
                width: parent.width
                spacing: 10
                Column {
                    Layout.alignment: Qt.AlignBottom
                    spacing: 0
                    Text {
                        text: qsTr("Safe to reclaim")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    CountUpBytes {
                        objectName: "safeFigure"
                        bytes: hero.figures.safeBytes || 0
                        color: Theme.colors.fg
                        font.family: Theme.fonts.hero.family
                        font.pixelSize: Theme.fonts.hero.pixelSize
                        font.weight: Theme.fonts.hero.weight
                        font.letterSpacing: -0.6
                    }
                }
                InfoButton {
                    objectName: "safeInfo"
                    Layout.alignment: Qt.AlignBottom
                    Layout.bottomMargin: 2
                    help: qsTr("Why these are safe")
                    title: qsTr("Safe to reclaim")
                    paragraphs: [hero.figures.safeInfo || ""]
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                PrimaryButton {
                    objectName: "reviewAndReclaim"
                    Layout.alignment: Qt.AlignBottom
                    tone: "accent"
                    buttonHeight: 30
                    text: qsTr("Review & reclaim")
                    symbol: "chevron.right"
                    symbolTrailing: true
                    onClicked: if (hero.cards) hero.cards.reviewAndReclaim()
                }
            }
            FetchStatus {
                objectName: "heroReading"
                visible: hero.figures.reading === true
                label: qsTr("Reading")
            }
            Row {
                objectName: "calmRow"
                visible: !hero.banner && hero.figures.reading !== true
                spacing: 8
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: SymbolImage.source("checkmark.circle.fill", Theme.colors.ok)
                    sourceSize.width: 15
                    sourceSize.height: 15
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Nothing urgent")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "safeShortText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: hero.figures.safeShortText || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                    HoverHandler { id: shortHover }
                    ToolTip.visible: shortHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: hero.figures.safeShortHelp || ""
                }
            }
            AbstractButton {
                objectName: "unusedLink"
                visible: (hero.figures.unusedText || "") !== ""
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Open Unused")
                onClicked: if (hero.cards) hero.cards.openUnused()
                contentItem: Row {
                    spacing: 4
                    Text {
                        objectName: "unusedText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: hero.figures.unusedText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.accentText
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 12
                    }
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: SymbolImage.source("chevron.right", Theme.colors.accentText)
                        sourceSize.width: 9
                        sourceSize.height: 9
                    }
                }
                background: null
            }
        }
    }
}

// One growth event of the committed range as a warning strip: how much the
// disk grew, where it went (the loaded headline, else the largest folder),
// over which days and how far attribution has got; under "Details" the
// folders that grew with bars on the event's scale, the event's explanation
// and a rescan button. `strip` is the page model's row for the event.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Rectangle {
    id: strip
    property var strip: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    property bool scanning: false
    property bool initiallyExpanded: false
    property bool expanded: false
    readonly property var rows: strip.strip.rows || []  // untyped: a JavaScript array
    signal rescan()
    signal investigate(string path)
    Component.onCompleted: expanded = initiallyExpanded
    onInitiallyExpandedChanged: if (initiallyExpanded) expanded = true

    implicitHeight: column.implicitHeight + 32
    height: implicitHeight
    radius: 14
    color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.05)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.22)

    component StateTag: Pill {
        text: strip.strip.stateText || ""
        tone: strip.strip.stateTone || "grey"
        systemImage: strip.strip.stateSymbol || ""
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        Item {
            objectName: "stripTopLine"
            width: parent.width
            height: Math.max(grew.height, tag.height, 20)
            Pill {
                id: grew
                objectName: "stripGrew"
                anchors.verticalCenter: parent.verticalCenter
                tone: "warn"
                systemImage: "arrow.up.right"
                text: strip.strip.title || ""
            }
            Text {
                objectName: "stripHeadline"
                anchors.left: grew.right
                anchors.leftMargin: 10
                anchors.right: when.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: strip.strip.headline || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                id: when
                objectName: "stripDays"
                anchors.right: tag.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: strip.strip.days || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            StateTag {
                id: tag
                objectName: "stripState"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Disclosure {
            objectName: "stripDetails"
            width: parent.width
            title: qsTr("Details")
            open: strip.expanded
            onOpenChanged: strip.expanded = open

            Column {
                width: parent.width
                topPadding: 8
                spacing: 14

                Column {
                    objectName: "attributionTable"
                    width: parent.width
                    spacing: 6
                    Item {
                        width: parent.width
                        height: Math.max(headerRow.height, headerTag.height)
                        Row {
                            id: headerRow
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Where it grew")
                                color: Theme.colors.fg
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "stripOfText"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text !== ""
                                text: strip.strip.ofText || ""
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.mono.family
                                font.pixelSize: 11
                            }
                            Text {
                                objectName: "stripVersusScan"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text !== ""
                                text: strip.strip.versusScan || ""
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 11
                                HoverHandler { id: versusHover }
                                ToolTip.visible: versusHover.hovered
                                ToolTip.text: qsTr("Folder sizes are measured live against this scan's index")
                                ToolTip.delay: 600
                            }
                            Pill {
                                objectName: "stripEarlier"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: strip.strip.earlier === true
                                tone: "grey"
                                systemImage: "clock.arrow.circlepath"
                                text: qsTr("includes earlier growth")
                                HoverHandler { id: earlierHover }
                                ToolTip.visible: earlierHover.hovered
                                ToolTip.text: strip.strip.earlierTip || ""
                                ToolTip.delay: 600
                            }
                        }
                        StateTag {
                            id: headerTag
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Text {
                        objectName: "stripEmpty"
                        visible: strip.rows.length === 0
                        text: strip.strip.emptyText || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    // Bytes Velmora's own reclaim moved into the Trash, named apart.
                    Text {
                        objectName: "stripReclaimNote"
                        visible: text.length > 0
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: strip.strip.reclaimNote || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 11
                    }
                    Column {
                        id: attributionColumn
                        width: parent.width
                        Repeater {
                            model: strip.rows
                            Item {
                                id: row
                                objectName: "attributionRow"
                                required property var modelData  // untyped: a row of a JavaScript array model
                                required property int index
                                readonly property string path: modelData.path
                                width: attributionColumn.width
                                height: 30
                                Hairline { visible: row.index > 0; width: parent.width }
                                Text {
                                    objectName: "rowPath"
                                    anchors.left: parent.left
                                    anchors.right: bar.left
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.short
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                    HoverHandler { id: pathHover }
                                    ToolTip.visible: pathHover.hovered
                                    ToolTip.text: Format.name(row.modelData.path)
                                    ToolTip.delay: 600
                                }
                                StackedTrack {
                                    id: bar
                                    objectName: "rowBar"
                                    anchors.right: growth.left
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 90
                                    height: 4
                                    scale: 1
                                    cornerRadius: 2
                                    gap: 0
                                    trackColor: Qt.rgba(1, 1, 1, 0.03)
                                    segments: [{ id: "d", value: row.modelData.fraction,
                                                 color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.75) }]
                                }
                                Text {
                                    id: growth
                                    anchors.right: buttons.left
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 80
                                    horizontalAlignment: Text.AlignRight
                                    text: row.modelData.growth
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                    font.weight: Font.DemiBold
                                }
                                FolderRowButtons {
                                    id: buttons
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    path: row.path
                                    appState: strip.appState
                                    onInvestigate: strip.investigate(row.path)
                                }
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: (point) => folderMenu.openFor(row.path, row, point.position)
                                }
                            }
                        }
                    }
                }

                Hairline { width: parent.width }

                Column {
                    width: parent.width
                    spacing: 8
                    Text {
                        text: qsTr("Why it is there")
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    ExplainGrowthView {
                        width: parent.width
                        subject: strip.strip.explainSubject
                        appState: strip.appState
                        embedded: true
                        detailsInitiallyOpen: false
                    }
                }

                Row {
                    spacing: 8
                    SecondaryButton {
                        objectName: "stripRescan"
                        anchors.verticalCenter: parent.verticalCenter
                        buttonHeight: 26
                        sidePadding: 10
                        text: qsTr("Rescan")
                        symbol: "arrow.clockwise"
                        enabled: !strip.scanning
                        ToolTip.visible: hovering
                        ToolTip.text: qsTr("Rescan this scan's folders for the exact diff")
                        ToolTip.delay: 600
                        onClicked: strip.rescan()
                    }
                    InfoButton {
                        anchors.verticalCenter: parent.verticalCenter
                        help: qsTr("About attribution")
                        paragraphs: [qsTr("Attribution reads the file system journal and sizes the touched folders live. A rescan gives the exact folder by folder diff under Since previous scan.")]
                    }
                }
            }
        }
    }

    FolderRowMenu {
        id: folderMenu
        onInvestigate: (path) => strip.investigate(path)
    }
}

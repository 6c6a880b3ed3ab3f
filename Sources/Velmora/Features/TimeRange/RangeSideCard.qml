// One side of the committed range: its bytes, its share of the scanned
// files, its file count, its bytes per category (a bar of all, a legend of
// the four largest) and its largest files. The inside card ticks files and
// reclaims the ticked ones for review; the outside card's file menus open a
// plan of one file at once; a file that is never reclaimed shows a lock with
// the rule's sentence and offers neither. `figures` is the page model's side map.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: card
    property bool isInside: true
    property string when: ""
    property var figures: ({})  // untyped: a JavaScript object
    property var files: []  // untyped: a JavaScript array
    property int tickedCount: 0
    property bool withAdd: true
    signal toggle(string path)
    signal check(string path)
    signal reclaim()
    signal addToPlan(int index)
    signal investigate(string path)

    implicitHeight: body.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.colors.card
    }
    RadialGlow {
        visible: card.isInside
        anchors.fill: parent
        color: Theme.colors.accentA
        strength: 0.14
        reach: 360
        centre: Qt.point(0, 0)
        cornerRadius: 14
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: card.isInside
            ? Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.32)
            : Theme.colors.line
    }

    Column {
        id: body
        x: 16
        y: 16
        width: card.width - 32
        spacing: 10

        Item {
            width: parent.width
            height: sidePill.height
            Pill {
                id: sidePill
                objectName: "sidePill"
                text: card.isInside ? qsTr("Inside range") : qsTr("Outside range")
                tone: card.isInside ? "blue" : "grey"
            }
            Text {
                objectName: "sideWhen"
                anchors.left: sidePill.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: card.when
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }

        Text {
            objectName: "sideBytes"
            text: card.figures.bytes || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 32
            font.weight: Font.Bold
            font.letterSpacing: -0.6
        }
        Row {
            spacing: 14
            component Meta: Row {
                property string value
                property string label
                spacing: 5
                Text {
                    text: parent.value
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                Text {
                    text: parent.label
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Meta { objectName: "sideShare"; value: card.figures.share || ""; label: qsTr("of scanned files") }
            Meta { objectName: "sideFiles"; value: card.figures.files || ""; label: card.figures.filesLabel === "file" ? qsTr("file") : qsTr("files") }
        }

        StackedTrack {
            objectName: "sideCategories"
            width: parent.width
            height: 10
            segments: card.figures.segments || []
            scale: Math.max(1, card.figures.scale || 1)
            cornerRadius: 5
            gap: 2
            trackColor: Theme.colors.fill
        }
        Column {
            width: parent.width
            spacing: 4
            Repeater {
                model: card.figures.legend || []
                Item {
                    id: itemDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "categoryLine"
                    width: parent.width
                    height: 16
                    Swatch {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 8
                        color: itemDelegate.modelData.color
                    }
                    Text {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: itemDelegate.modelData.name
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: itemDelegate.modelData.bytes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                }
            }
        }

        Text {
            text: qsTr("LARGEST FILES")
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
        }
        Text {
            objectName: "noFiles"
            visible: card.files.length === 0
            text: qsTr("No large files on this side.")
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Column {
            width: parent.width
            Repeater {
                model: card.files
                Item {
                    id: fileRow
                    objectName: "sideFileRow"
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    width: parent.width
                    height: 40
                    Hairline { visible: fileRow.index > 0; width: parent.width }
                    HoverTint {
                        visible: card.isInside
                        anchors.fill: parent
                    }
                    readonly property bool refused: fileRow.modelData.neverReclaimed === true
                    CheckboxGlyph {
                        id: tick
                        objectName: "sideTick"
                        visible: card.isInside && !fileRow.refused
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        isOn: fileRow.modelData.ticked === true
                    }
                    // A file that is never reclaimed: a lock with the rule's sentence, no tick.
                    ProtectedGlyph {
                        objectName: "neverReclaimedMark"
                        visible: fileRow.refused
                        anchors.verticalCenter: parent.verticalCenter
                        reason: fileRow.modelData.neverReclaimedHelp || ""
                        help: reason
                    }
                    Column {
                        x: 26
                        width: parent.width - x - 76
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: fileRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                        Text {
                            objectName: "fileDetail"
                            width: parent.width
                            text: fileRow.modelData.detail
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 11
                            HoverHandler { id: detailHover }
                            ToolTip.visible: detailHover.hovered
                            ToolTip.text: Format.name(fileRow.modelData.path)
                            ToolTip.delay: 600
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 66
                        horizontalAlignment: Text.AlignRight
                        text: fileRow.modelData.bytes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                    TapHandler {
                        enabled: card.isInside && !fileRow.refused
                        onTapped: card.toggle(fileRow.modelData.path)
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: (point) => { fileMenu.row = fileRow.index; fileMenu.offersPlan = !fileRow.refused; fileMenu.openFor(fileRow.modelData.path, fileRow, point.position) }
                    }
                }
            }
        }

        Row {
            objectName: "reclaimRow"
            visible: card.isInside
            spacing: 10
            PrimaryButton {
                objectName: "reclaimButton"
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 30
                enabled: card.tickedCount > 0
                text: card.figures.reclaimLabel || qsTr("Review & reclaim")
                symbol: "chevron.right"
                symbolTrailing: true
                onClicked: card.reclaim()
            }
            Text {
                objectName: "reclaimStatus"
                anchors.verticalCenter: parent.verticalCenter
                text: card.figures.reclaimStatus || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }

    FileRowMenu {
        id: fileMenu
        property int row: -1
        withAdd: card.withAdd
        opensPlan: !card.isInside
        onInvestigate: (path) => card.investigate(card.files[row].parent)
        onAddToPlan: (path) => card.isInside ? card.check(path) : card.addToPlan(row)
    }
}

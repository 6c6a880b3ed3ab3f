// The disk images of other container engines (OrbStack, Colima), by size
// only: Velmora never cleans them or puts them in a plan, so a row offers
// nothing but its explain button.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Column {
    id: list
    // {path, shortPath, displayName, allocatedBytes, apparentBytes, sizeText, fileText}, in order.
    property var images: []  // untyped: a JavaScript array
    required property VelmoraAppState appState
    objectName: "otherEngines"
    spacing: 0

    Row {
        spacing: 6
        height: Math.max(caption.implicitHeight, why.implicitHeight) + 6
        Eyebrow {
            id: caption
            caption: qsTr("Other engines")
            color: Theme.colors.fg3
        }
        InfoButton {
            id: why
            objectName: "otherEnginesInfo"
            help: qsTr("Why size only")
            title: qsTr("Other engines")
            paragraphs: [qsTr("These disk images are shown by size only. Clean them from inside their own engine; Velmora never moves a disk image to the Trash.")]
        }
    }
    Repeater {
        model: list.images
        delegate: Column {
            id: entry
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            width: list.width
            Hairline {
                objectName: "otherEngineHairline"
                visible: entry.index > 0
                width: parent.width
            }
            HoverTint {
                objectName: "otherEngineRow"
                width: parent.width
                implicitHeight: Math.max(names.implicitHeight, sizes.implicitHeight) + 16
                height: implicitHeight
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 12
                    Column {
                        id: names
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - sizeOnly.width - sizes.width - explain.width - 3 * parent.spacing
                        spacing: 2
                        Text {
                            objectName: "engineName"
                            width: parent.width
                            text: entry.modelData.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        Text {
                            objectName: "enginePath"
                            width: parent.width
                            text: entry.modelData.shortPath
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 10
                            HoverHandler { id: pathHover }
                            ToolTip.visible: pathHover.hovered
                            ToolTip.text: Format.name(entry.modelData.path)
                            ToolTip.delay: 600
                        }
                    }
                    Pill {
                        id: sizeOnly
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Size only")
                        tone: "grey"
                    }
                    Column {
                        id: sizes
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(74, allocated.implicitWidth, file.implicitWidth)
                        spacing: 1
                        Text {
                            id: allocated
                            objectName: "engineAllocated"
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            text: entry.modelData.sizeText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: "Velmora Tabular"
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                        Text {
                            id: file
                            objectName: "engineFile"
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            text: entry.modelData.fileText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 10
                        }
                    }
                    ExplainButton {
                        id: explain
                        anchors.verticalCenter: parent.verticalCenter
                        path: entry.modelData.path
                        style: "compact"
                        allocSize: entry.modelData.allocatedBytes
                        appState: list.appState
                    }
                }
            }
        }
    }
}

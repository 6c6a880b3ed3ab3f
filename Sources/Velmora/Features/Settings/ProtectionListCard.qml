// One list of the Protected tab: "Never touch" or "Skip in scans" with its
// Add button, the dashed drop box while the list is empty, else its entries
// with hairlines between them. Items dropped from the file manager are added
// as the controller keeps them; an outline in the accent colour shows while a
// drag hovers over the card.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Item {
    id: card
    // "protected" or "skipped".
    property string kind: "protected"
    property ProtectionSettingsController controller
    property ProtectionPicker picker: null
    property bool dropping: dropArea.containsDrag

    readonly property bool isProtected: kind === "protected"
    readonly property ProtectionModel model: controller ? controller.model : null
    readonly property var paths: model ? (isProtected ? model.protectedPaths : model.skippedPaths) : []  // untyped: a JavaScript array
    readonly property alias addButton: addButton

    function pick() {
        if (!picker) return
        picker.pick(card.kind, addButton, function (urls) {
            if (card.controller) card.controller.addPicked(urls, card.kind)
        })
    }
    // What a drop hands over: whether anything was kept.
    function dropUrls(urls) { return card.controller ? card.controller.drop(urls, card.kind) : false }

    width: parent ? parent.width : implicitWidth
    implicitHeight: plate.implicitHeight
    height: implicitHeight

    Card {
        id: plate
        width: card.width
        Column {
            width: parent.width
            spacing: 10
            CardHeader {
                title: card.isProtected ? qsTr("Never touch") : qsTr("Skip in scans")
                subtitle: card.isProtected ? qsTr("Never offered for cleanup") : qsTr("Not read, not counted")
                SecondaryButton {
                    id: addButton
                    objectName: "addButton"
                    text: qsTr("Add")
                    symbol: "plus"
                    buttonHeight: 26
                    sidePadding: 9
                    ToolTip.visible: hovering
                    ToolTip.text: card.isProtected ? qsTr("Pick files or folders to protect") : qsTr("Pick folders to skip")
                    ToolTip.delay: 600
                    onClicked: card.pick()
                }
            }
            Item {
                objectName: "dropBox"
                visible: card.paths.length === 0
                width: parent.width
                height: Math.max(34, dropText.implicitHeight + 16)
                GradientStroke {
                    anchors.fill: parent
                    colors: [Theme.colors.line]
                    radius: 8
                    lineWidth: 1
                    dashes: [4, 3]
                }
                Text {
                    id: dropText
                    anchors.centerIn: parent
                    text: qsTr("Drop folders here or click Add")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Column {
                objectName: "entries"
                visible: card.paths.length > 0
                width: parent.width
                spacing: 0
                Repeater {
                    model: card.paths
                    delegate: Column {
                        id: columnDelegate
                        required property string modelData
                        required property int index
                        width: parent ? parent.width : 0
                        Hairline { visible: columnDelegate.index > 0; width: parent.width }
                        ProtectionEntryRow {
                            path: columnDelegate.modelData
                            icon: card.isProtected ? "lock.fill" : "eye.slash"
                            onRemoveRequested: if (card.model) card.model.removePath(columnDelegate.modelData, card.kind)
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "dropOutline"
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b,
                              card.dropping ? 0.7 : 0)
    }
    DropArea {
        id: dropArea
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: function (drop) {
            if (drop.hasUrls && card.dropUrls(drop.urls)) drop.accept(Qt.CopyAction)
            else drop.accepted = false
        }
    }
}

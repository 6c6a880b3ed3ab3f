// The one button that offers to explain a location: "sparkles" and "Explain"
// (label, compact) or the symbol alone (icon). An absolute path opens its
// explanation in a popover; a stored Docker location ("docker://images")
// opens the panel of that part of Docker's disk image, with the clean
// command of its developer-cache row; anything else draws nothing. `drill`, when given, is a function taking a folder path:
// when the panel asks to open a folder in the storage map, the popover
// closes first and the function gets the folder.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import QtQuick.Controls.Basic

Item {
    id: explain
    property string path: ""
    property string style: "icon"   // label, compact, icon
    property var allocSize: undefined  // untyped: a number of bytes, or undefined when unknown
    // The application state the panel reads its facts from.
    property VelmoraAppState appState
    property var drill: null  // untyped: a function taking a folder path, or null
    readonly property bool isDocker: target.variant === "docker"
    readonly property bool drawn: target.variant !== ""
    readonly property bool presented: popover.visible || dockerPopover.visible
    readonly property alias popover: popover
    readonly property string accessibleName: qsTr("Explain %1").arg(isDocker ? target.dockerLabel : lastComponent(path))
    readonly property string help: isDocker
        ? qsTr("Explain: what this part of Docker's disk image is and what cleaning it does")
        : qsTr("Explain: what it is, what is inside, whether it is safe to reclaim")

    function lastComponent(p) {
        var trimmed = p.length > 1 && p.endsWith("/") ? p.slice(0, -1) : p
        var slash = trimmed.lastIndexOf("/")
        return trimmed === "/" || slash < 0 ? trimmed : trimmed.slice(slash + 1)
    }
    function present() { isDocker ? dockerPopover.open() : popover.open() }

    ExplainTarget {
        id: target
        path: explain.path
        appState: explain.appState
    }

    visible: drawn
    implicitWidth: drawn ? loader.implicitWidth : 0
    implicitHeight: drawn ? loader.implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    ExplainStyleLoader {
        id: loader
        active: explain.drawn
        style: explain.style
        accessibleName: explain.accessibleName
        help: explain.help
        presented: explain.presented
        onClicked: explain.present()
        sourceComponent: explain.style === "icon" ? iconStyle : textStyle
    }

    Component {
        id: iconStyle
        IconButton {
            id: iconButton
            objectName: "explainButton"
            readonly property ExplainStyleLoader host: iconButton.parent as ExplainStyleLoader
            symbol: "sparkles"
            Accessible.name: iconButton.host ? iconButton.host.accessibleName : ""
            ToolTip.visible: hovering && !(iconButton.host && iconButton.host.presented)
            ToolTip.text: iconButton.host ? iconButton.host.help : ""
            ToolTip.delay: 600
            onClicked: if (iconButton.host) iconButton.host.clicked()
            contentItem: Item {
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 14
                    sourceSize.height: 14
                    source: SymbolImage.source("sparkles", Theme.colors.brandLight)
                }
            }
        }
    }
    Component {
        id: textStyle
        SecondaryButton {
            id: textButton
            objectName: "explainButton"
            readonly property ExplainStyleLoader host: textButton.parent as ExplainStyleLoader
            readonly property bool large: textButton.host !== null && textButton.host.style === "label"
            buttonHeight: textButton.large ? 30 : 26
            sidePadding: textButton.large ? 12 : 9
            text: qsTr("Explain")
            Accessible.name: textButton.host ? textButton.host.accessibleName : ""
            ToolTip.visible: hovering && !(textButton.host && textButton.host.presented)
            ToolTip.text: textButton.host ? textButton.host.help : ""
            ToolTip.delay: 600
            onClicked: if (textButton.host) textButton.host.clicked()
            implicitWidth: implicitContentWidth + 2 * sidePadding
            // The symbol and the word (its one child), centred.
            contentItem: Item {
                implicitWidth: children[0].implicitWidth
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 12
                        sourceSize.height: 12
                        source: SymbolImage.source("sparkles", Theme.colors.brandLight)
                    }
                    Text {
                        text: qsTr("Explain")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 13
                    }
                }
            }
        }
    }

    ExplainPopover {
        id: popover
        objectName: "explainPopover"
        path: explain.path
        allocSize: explain.allocSize
        appState: explain.appState
        drill: explain.drill
    }
    Popup {
        id: dockerPopover
        objectName: "dockerPopover"
        // Placed as the path's popover is.
        readonly property point placed: visible ? PopoverPlacement.below(explain, width, height, 6) : Qt.point(0, 6)
        x: placed.x
        y: placed.y
        margins: PopoverPlacement.margin
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 10
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        contentItem: DockerPartPanelLoader {
            active: dockerPopover.visible
            path: explain.path
            kindLabel: target.dockerLabel
            command: target.dockerCommand
            onCloseRequested: dockerPopover.close()
            sourceComponent: DockerPartExplainPanel {
                readonly property DockerPartPanelLoader host: parent as DockerPartPanelLoader
                path: host ? host.path : ""
                kindLabel: host ? host.kindLabel : ""
                command: host ? host.command : ({})
                onCloseRequested: if (host) host.closeRequested()
            }
        }
    }
}

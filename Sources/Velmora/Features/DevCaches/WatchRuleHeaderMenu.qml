// The bell of a tool's header: a compact face that shows whether the tool has
// a watch rule and whether it is over it, and a menu that sets the rule from a
// few suggested limits, removes it, or opens Settings for a custom limit. The
// Dev Caches page places one in each detector group's header and in the Docker
// panel's. Keeps no state: everything comes from the watch rules model.
import QtQuick
import QtQuick.Controls.Basic
import QtQml
import Velmora.Design
import Velmora.State
import Velmora.Services
import Velmora.Features.DevCaches

AbstractButton {
    id: control
    // The detector name the rule is for, and the tool's total as the page shows it.
    property string source: ""
    property real totalBytes: 0
    property VelmoraAppState appState
    // The watch rules model when it is not the application state's (tests, the gallery).
    property WatchRulesModel rules: null
    readonly property alias menuModel: menuModel
    readonly property alias menu: menu
    readonly property color faceColor: Theme.colors[menuModel.faceColor]
    readonly property string help: menuModel.help
    readonly property string accessibleName: menuModel.accessibleName
    // Asked for a custom limit: the page's holder opens the Settings window.
    signal settingsRequested()

    objectName: "watchRuleHeaderMenu"
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    leftPadding: menuModel.hasRule ? 7 : 4
    rightPadding: leftPadding
    topPadding: 3
    bottomPadding: 3
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: accessibleName
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: help
    ToolTip.delay: 600

    WatchRuleHeaderMenuModel {
        id: menuModel
        appState: control.rules ? null : control.appState
        rules: control.rules
        source: control.source
        totalBytes: control.totalBytes
    }

    function openSettings() {
        control.settingsRequested()
    }

    background: Rectangle {
        objectName: "watchRuleCapsule"
        radius: height / 2
        color: menuModel.over ? Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.12) : "transparent"
    }
    contentItem: Row {
        spacing: 4
        Image {
            objectName: "watchRuleBell"
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 11
            sourceSize.height: 11
            source: SymbolImage.source(menuModel.symbol, control.faceColor)
        }
        Text {
            objectName: "watchRuleLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: menuModel.hasRule
            text: menuModel.label
            textFormat: Text.PlainText
            color: control.faceColor
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            font.weight: Font.Medium
        }
    }

    onClicked: menu.visible ? menu.close() : menu.popupAt(control, Qt.point(0, control.height + 4))

    PointerMenu {
        id: menu
        objectName: "watchRuleMenu"

        Instantiator {
            model: menuModel.choices
            delegate: ClosureMenuItem {
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "watchRuleChoice"
                text: modelData.title
                symbol: modelData.checked ? "checkmark" : ""
                // The edit waits for the menu to close: it rebuilds the entries.
                handler: function() { Qt.callLater(menuModel.choose, modelData.bytes) }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
        MenuSeparator {
            objectName: "watchRuleDivider"
            topPadding: 4
            bottomPadding: 4
            contentItem: Rectangle {
                implicitWidth: 180
                implicitHeight: 1
                color: Theme.colors.line
            }
        }
        ClosureMenuItem {
            objectName: "watchRuleSettings"
            text: qsTr("Custom limit in Settings")
            handler: function() { control.openSettings() }
        }
        Instantiator {
            model: menuModel.hasRule ? 1 : 0
            delegate: ClosureMenuItem {
                objectName: "watchRuleRemove"
                text: qsTr("No alert")
                handler: function() { Qt.callLater(menuModel.removeRule) }
            }
            onObjectAdded: (index, object) => menu.addItem(object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}

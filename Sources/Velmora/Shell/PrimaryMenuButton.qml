// The main window's primary menu: the menu button at the end of the toolbar
// (where GNOME and KDE applications put it) that opens the application's
// command list, each entry with its key beside it and a line between groups,
// and the About box that the list's About entry asks for. The list's keys
// themselves live in CommandShortcuts, so they work with the menu closed.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Shell

AbstractButton {
    id: control
    // The application's command list (AppCommands).
    property AppCommands commands: null
    readonly property var entries: commands ? commands.entries : []  // untyped: a JavaScript array
    readonly property alias menu: menu
    readonly property alias aboutBox: about

    objectName: "primaryMenuButton"
    implicitWidth: 28
    implicitHeight: 28
    hoverEnabled: true
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.name: qsTr("Main menu")
    Accessible.role: Accessible.ButtonMenu

    background: Rectangle {
        radius: 7
        color: control.hovered || menu.visible ? Theme.colors.fill : "transparent"
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            sourceSize.width: 16; sourceSize.height: 16
            source: SymbolImage.source("line.3.horizontal",
                    control.hovered || menu.visible ? Theme.colors.fg : Theme.colors.fg2)
        }
    }

    onClicked: menu.visible ? menu.close() : menu.open()

    // Runs an entry and closes the menu; a disabled entry does nothing.
    function activate(index) {
        var entry = control.entries[index]
        if (!entry || !entry.enabled) return
        menu.close()
        control.commands.trigger(entry.id)
    }

    function moveCurrent(step) {
        var count = control.entries.length
        for (var tries = 0; tries < count; ++tries) {
            menu.current = (menu.current + step + count) % count
            if (control.entries[menu.current].enabled) return
        }
    }

    Popup {
        id: menu
        objectName: "primaryMenu"
        property int current: -1
        // The widest entry decides the menu's width.
        property real widest: 0
        x: control.width - width
        y: control.height + 4
        width: Math.max(220, widest + leftPadding + rightPadding)
        padding: 5
        focus: true
        // Escape is handled below: a popup that closes on Escape by itself
        // would hold back the window's shortcuts while it is open.
        closePolicy: Popup.CloseOnPressOutsideParent
        onAboutToShow: {
            current = -1
            measure()
        }
        function measure() {
            var width = 0
            for (var i = 0; i < entryRepeater.count; ++i) {
                var item = entryRepeater.itemAt(i) as PrimaryMenuEntry
                if (item) width = Math.max(width, item.naturalWidth)
            }
            widest = width
        }

        background: Rectangle {
            radius: 10
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }

        contentItem: rows
        // Made here rather than under contentItem, so that its ids are set at once.
        readonly property Item body: Column {
            id: rows
            focus: true
            Keys.onUpPressed: control.moveCurrent(-1)
            Keys.onDownPressed: control.moveCurrent(1)
            Keys.onReturnPressed: control.activate(menu.current)
            Keys.onEnterPressed: control.activate(menu.current)
            Keys.onSpacePressed: control.activate(menu.current)
            Keys.onEscapePressed: menu.close()

            Repeater {
                id: entryRepeater
                model: control.entries
                onItemAdded: menu.measure()
                onItemRemoved: menu.measure()
                delegate: PrimaryMenuEntry {
                    id: entryColumn
                    required property var modelData  // untyped: a row of a JavaScript array model
                    required property int index
                    naturalWidth: titleText.implicitWidth + keyText.implicitWidth + 44
                    width: rows.width

                    Item {
                        visible: entryColumn.modelData.separatorBefore
                        width: parent.width
                        height: 9
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 8
                            width: parent.width - 16
                            height: 1
                            color: Theme.colors.line
                        }
                    }
                    Rectangle {
                        objectName: "menuEntry"
                        readonly property string commandId: entryColumn.modelData.id
                        readonly property string title: entryColumn.modelData.title
                        readonly property string key: entryColumn.modelData.key
                        readonly property bool entryEnabled: entryColumn.modelData.enabled
                        width: parent.width
                        height: 28
                        radius: 6
                        color: menu.current === entryColumn.index && entryEnabled ? Theme.colors.fill : "transparent"
                        opacity: entryEnabled ? 1 : 0.45
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: entryColumn.modelData.title

                        Text {
                            id: titleText
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: entryColumn.modelData.title
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 13
                        }
                        Text {
                            id: keyText
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: entryColumn.modelData.key
                            textFormat: Text.PlainText
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 12
                        }
                        HoverHandler {
                            onHoveredChanged: if (hovered) menu.current = entryColumn.index
                        }
                        TapHandler {
                            onTapped: control.activate(entryColumn.index)
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: control.commands
        ignoreUnknownSignals: true
        function onAboutRequested() { about.open() }
    }

    // The About box, over the middle of the window, which darkens behind it.
    // It takes the keys while open: Escape closes it, and so does Return,
    // which answers its one button.
    ModalPopup {
        id: about
        objectName: "aboutBox"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 300
        padding: 24
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: 12
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }

        contentItem: Column {
            spacing: 10
            focus: true
            Keys.onEscapePressed: about.close()
            Keys.onReturnPressed: about.close()
            Keys.onEnterPressed: about.close()
            AppIconView {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Velmora"
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "aboutVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.commands ? qsTr("Version %1").arg(control.commands.version) : ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Item { width: 1; height: 6 }
            SecondaryButton {
                objectName: "aboutClose"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Close")
                onClicked: about.close()
            }
        }
    }
}

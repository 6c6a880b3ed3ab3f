// The keys of every shown entry of the application's command list, as
// shortcuts of the window that holds this item: they work whether or not the
// primary menu is open. A hidden entry has no shortcut here, so its key does
// nothing; a disabled one's shortcut is off. A window that gives a key its
// own meaning (the Settings window's Ctrl+W closes it) leaves that key out.
// The quit key is not a shortcut of any window: the command list runs it for
// the whole application, over sheets and modal popups too.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Shell

Item {
    id: root
    // The application's command list (AppCommands).
    property AppCommands commands: null
    property var exceptKeys: []  // untyped: a JavaScript array
    readonly property var entries: commands ? commands.entries : []  // untyped: a JavaScript array
    readonly property var keyed: entries.filter(function (entry) {  // untyped: a JavaScript array
        return entry.key !== "" && entry.id !== "quit" && exceptKeys.indexOf(entry.key) < 0
    })

    objectName: "commandShortcuts"
    width: 0
    height: 0

    Repeater {
        model: root.keyed
        delegate: Item {
            id: holder
            required property var modelData  // untyped: a row of a JavaScript array model
            Shortcut {
                sequence: holder.modelData.key
                enabled: holder.modelData.enabled
                context: Qt.WindowShortcut
                onActivated: root.commands.trigger(holder.modelData.id)
            }
        }
    }
}

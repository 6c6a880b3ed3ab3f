// Makes its item from `sourceComponent` the way a Loader does: at once, again
// when the component or `key` changes, and none without a component. Sized
// like a Loader: in a direction the host fills (its size is set from outside)
// the item takes the host's size and the host the item's implicit size; in a
// direction it does not, the host takes the item's own size. Unlike a Loader
// it can make a component bound to the file that declares it, so the
// component reads that file's ids.
import QtQuick

FocusScope {
    id: host
    property Component sourceComponent: null
    // Any other change that makes the item again.
    property string key: ""
    property bool fillsWidth: true
    property bool fillsHeight: true
    readonly property Item item: own.item

    implicitWidth: !item ? 0 : fillsWidth ? item.implicitWidth : item.width
    implicitHeight: !item ? 0 : fillsHeight ? item.implicitHeight : item.height

    QtObject {
        id: own
        property Item item: null
        property bool completed: false
    }

    function reload() {
        if (!own.completed) return
        const old = own.item
        own.item = null
        if (old) {
            old.parent = null
            old.visible = false
            old.destroy()
        }
        if (!sourceComponent) return
        const size = {}
        if (fillsWidth) size.width = host.width
        if (fillsHeight) size.height = host.height
        const made = sourceComponent.createObject(host, size)
        if (!made) return
        own.item = made
        if (fillsWidth) own.item.width = Qt.binding(function () { return host.width })
        if (fillsHeight) own.item.height = Qt.binding(function () { return host.height })
    }

    onSourceComponentChanged: reload()
    onKeyChanged: reload()
    Component.onCompleted: {
        own.completed = true
        reload()
    }
}

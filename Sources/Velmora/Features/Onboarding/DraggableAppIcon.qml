// The application's icon on the access page (30 x 30), to drag into the
// access list: the icon theme's icon for the program's file type, offering
// the program's file URL as text/uri-list.
import QtQuick
import QtQuick.Controls
import Velmora

Item {
    id: icon
    objectName: "draggableAppIcon"
    property string path: ""
    readonly property string url: path === "" ? "" : "file://" + path.split("/").map(encodeURIComponent).join("/")
    width: 30
    height: 30

    Accessible.role: Accessible.Graphic
    Accessible.name: "Velmora app icon, draggable"

    Image {
        id: image
        anchors.fill: parent
        sourceSize.width: 30; sourceSize.height: 30
        source: icon.path === "" ? "" : "image://fileicon/" + encodeURIComponent(icon.path)
        Drag.active: drag.drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction | Qt.LinkAction
        Drag.mimeData: ({ "text/uri-list": icon.url })
    }
    MouseArea {
        id: drag
        anchors.fill: parent
        hoverEnabled: true
        drag.target: image
        onReleased: { image.x = 0; image.y = 0 }
    }
    ToolTip.visible: drag.containsMouse && !drag.drag.active
    ToolTip.delay: 600
    ToolTip.text: "Drag into the Full Disk Access list"
}

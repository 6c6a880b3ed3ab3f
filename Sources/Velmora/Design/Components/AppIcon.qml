// An application's icon: the icon its Flatpak installation exports where
// there is one, else the initial tile of its name on the colour of its seed.
import QtQuick
import Velmora.Design

Item {
    id: icon
    objectName: "appIcon"
    property string name: ""
    // The application's id: the tile's colour and where its icon is looked up.
    property string seed: ""
    property real size: 28
    implicitWidth: size
    implicitHeight: size

    readonly property bool showsImage: info.imageSource !== "" && image.status === Image.Ready

    AppIconInfo {
        id: info
        bundleId: icon.seed
    }

    Image {
        id: image
        objectName: "appIconImage"
        anchors.fill: parent
        visible: icon.showsImage
        source: info.imageSource
        sourceSize.width: Math.ceil(icon.size * 2); sourceSize.height: Math.ceil(icon.size * 2)
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
        asynchronous: false
    }

    AppInitialTile {
        objectName: "appInitialTile"
        anchors.fill: parent
        visible: !icon.showsImage
        name: icon.name
        seed: icon.seed
        size: icon.size
    }
}

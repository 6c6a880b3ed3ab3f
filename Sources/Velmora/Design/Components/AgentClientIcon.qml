// The icon of an AI client application: the icon of the desktop file
// detection found (never tinted), else a terminal tile for the command-line
// clients, else the initial tile of the client's name on the colour of its
// raw id, which stays the same at every size. A desktop file without a
// usable icon falls back to the tile.
import QtQuick
import Velmora.Design

Item {
    id: icon
    objectName: "clientIcon"
    property string client: ""   // the client's raw id ("cursor", "claudeCode", …)
    property string appURL: ""   // the desktop file found, empty for none
    property real size: 18
    width: size
    height: size

    readonly property bool showsImage: info.imageSource !== "" && image.status === Image.Ready
    readonly property bool showsTerminal: !showsImage && info.terminal
    readonly property bool showsInitial: !showsImage && !info.terminal

    AgentClientIconInfo {
        id: info
        client: icon.client
        appURL: icon.appURL
    }

    Image {
        id: image
        objectName: "clientAppIcon"
        anchors.fill: parent
        visible: icon.showsImage
        source: info.imageSource
        sourceSize.width: Math.ceil(icon.size * 2); sourceSize.height: Math.ceil(icon.size * 2)
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
        asynchronous: false
        cache: false
    }

    Rectangle {
        objectName: "terminalTile"
        anchors.fill: parent
        visible: icon.showsTerminal
        radius: 0.24 * icon.size
        color: Theme.colors.fill
        border.width: 1
        border.color: Theme.colors.lineStrong
        Image {
            objectName: "terminalSymbol"
            anchors.centerIn: parent
            readonly property real symbolSize: 0.42 * icon.size
            width: symbolSize
            height: symbolSize
            sourceSize.width: Math.ceil(symbolSize * 2); sourceSize.height: Math.ceil(symbolSize * 2)
            source: SymbolImage.source("terminal.fill", Theme.colors.fg)
        }
    }

    AppInitialTile {
        objectName: "initialTile"
        anchors.fill: parent
        visible: icon.showsInitial
        name: info.name
        seed: icon.client
        size: icon.size
    }
}

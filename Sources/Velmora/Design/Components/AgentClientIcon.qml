// The icon of an AI client application. So far the fallback: a tile with the
// client's initial, coloured from its name (the agent views and the Ask
// page's hand-off buttons draw the same).
import QtQuick
import Velmora

AppInitialTile {
    objectName: "clientIcon"
    property string client: ""   // the client's display name
    name: client
    seed: client
    size: 18
    width: size
    height: size
}

// The explain button beside an Apps row: a 24-point box that, once the page
// knows where the application is installed (`appPath`), holds the explain
// button of that bundle with the binary's size; empty otherwise, so the
// columns stay aligned.
import QtQuick
import Velmora.State
import Velmora.Features.Explain

Item {
    id: box
    property string appPath: ""
    property var allocSize: undefined  // untyped: a number of bytes, or undefined for none
    required property VelmoraAppState appState

    implicitWidth: 24
    implicitHeight: 24

    ExplainButton {
        objectName: "appExplainButton"
        anchors.centerIn: parent
        visible: box.appPath !== ""
        path: box.appPath
        style: "icon"
        allocSize: box.allocSize
        appState: box.appState
    }
}

// One disk-watch toast: the drive symbol, the title above the body as one
// button that follows the toast's route (its tooltip says where), and a close
// button. The title is 13 px semibold and the body 12 px (font sizes are whole
// pixels here). 380 wide, on the elevated fill with a 12-pt radius, a soft
// shadow below and a strong hairline inside the edge.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: toast
    property string title: ""
    property string body: ""
    property string helpText: ""
    signal open()
    signal close()

    width: 380
    implicitWidth: 380
    implicitHeight: row.implicitHeight + 20
    height: implicitHeight
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title + ", " + body

    DropShadow {
        objectName: "toastShadow"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 36
        radius: 12
        offsetY: 10
        blur: 16
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    Rectangle {
        objectName: "toastCard"
        anchors.fill: parent
        radius: 12
        color: Theme.colors.elevated
        border.color: Theme.colors.lineStrong
        border.width: 1
    }
    Row {
        id: row
        x: 14
        y: 10
        width: parent.width - 28
        spacing: 10
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 16; sourceSize.height: 16
            source: SymbolImage.source("internaldrive", Theme.colors.accentText)
        }
        AbstractButton {
            id: textButton
            objectName: "toastText"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 16 - closeButton.width - 2 * row.spacing
            implicitHeight: texts.implicitHeight
            hoverEnabled: true
            padding: 0
            background: null
            readonly property string tip: toast.helpText
            ToolTip.visible: hovered && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 600
            Accessible.name: toast.helpText
            onClicked: toast.open()
            contentItem: texts
            Column {
                id: texts
                spacing: 2
                Text {
                    objectName: "toastTitle"
                    width: textButton.width
                    text: toast.title
                    textFormat: Text.PlainText
                    // A notice's one sentence sits here: it wraps rather than being cut.
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    width: textButton.width
                    text: toast.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
        }
        IconButton {
            id: closeButton
            objectName: "toastClose"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark"
            readonly property string tip: qsTr("Dismiss")
            ToolTip.visible: hovering && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 600
            Accessible.name: qsTr("Dismiss")
            onClicked: toast.close()
        }
    }
}

// The one preview window: the file's name and size over its image (for a
// video, the frame the desktop's thumbnail cache holds), its text, or, when
// none can be shown, its icon with its facts: name, type, size and dates.
// It follows the shared QuickLookController: it shows with the first file,
// comes to the front for each next one, and closing it (Escape too) forgets
// the file.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora.Design
import Velmora.Features.QuickLook

Window {
    id: window
    objectName: "quickLookWindow"
    property QuickLookController controller: QuickLookController
    title: Format.fileName(controller.path)
    width: 720
    height: 540
    minimumWidth: 320
    minimumHeight: 240
    color: Theme.colors.page
    visible: controller.shown

    Connections {
        target: window.controller
        function onRaisesChanged() {
            if (!window.controller.shown) return
            window.raise()
            window.requestActivate()
        }
    }
    onClosing: controller.close()
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: window.controller.close()
    }

    Column {
        id: header
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 2
        Text {
            objectName: "previewName"
            width: parent.width
            text: Format.fileName(window.controller.path)
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "previewSize"
            text: window.controller.sizeText
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16

        QuickLookImage {
            objectName: "previewImage"
            anchors.fill: parent
            visible: window.controller.kind === "image"
            // A QImage has no type the linter of Qt 6.4 knows; the item takes the controller's image as it is.
            image: window.controller.image  // qmllint disable type
        }
        ScrollView {
            objectName: "previewTextView"
            anchors.fill: parent
            visible: window.controller.kind === "text"
            background: Rectangle { radius: 8; color: Theme.colors.card; border.width: 1; border.color: Theme.colors.line }
            TextArea {
                objectName: "previewText"
                readOnly: true
                text: window.controller.kind === "text" ? window.controller.text : ""
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: Theme.colors.fg
                selectByMouse: true
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
                background: null
            }
        }
        Column {
            objectName: "previewIcon"
            anchors.centerIn: parent
            visible: window.controller.kind === "icon"
            spacing: 10
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceSize.width: 96
                sourceSize.height: 96
                source: window.controller.kind === "icon"
                    ? "image://fileicon/" + encodeURIComponent(window.controller.path) : ""
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Format.fileName(window.controller.path)
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
            }
            Text {
                objectName: "previewType"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: window.controller.typeName
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: window.controller.sizeText
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                objectName: "previewModified"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: window.controller.modifiedText !== ""
                text: qsTr("Modified %1").arg(window.controller.modifiedText)
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                objectName: "previewCreated"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: window.controller.createdText !== ""
                text: qsTr("Created %1").arg(window.controller.createdText)
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        BusyIndicator {
            objectName: "previewLoading"
            anchors.centerIn: parent
            running: window.controller.kind === "loading"
            visible: running
        }
    }
}

// The open row's panel of a project: every build folder with its status and size
// (an explain button on the freeable ones, a blank of its size on the
// rest), then the branch, the commit and where the folders go.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

DetailsBox {
    id: details
    objectName: "projectDetails"
    property var row: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    Text {
        objectName: "noBuildFolders"
        visible: (details.row.folders || []).length === 0
        text: qsTr("No build folders")
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    Repeater {
        model: details.row.folders || []
        delegate: RowLayout {
            id: rowLayoutDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "folderLine"
            width: details.width - 22
            spacing: 8
            Image {
                Layout.preferredWidth: 14
                Layout.alignment: Qt.AlignVCenter
                fillMode: Image.Pad
                sourceSize.width: 10
                sourceSize.height: 10
                source: SymbolImage.source(rowLayoutDelegate.modelData.symbol,
                        rowLayoutDelegate.modelData.freeable ? Theme.colors.okText : Theme.colors.fg3)
            }
            Text {
                objectName: "folderPath"
                Layout.fillWidth: true
                Layout.minimumWidth: 40
                text: rowLayoutDelegate.modelData.relative
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Text {
                objectName: "folderStatus"
                text: rowLayoutDelegate.modelData.word
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Item { Layout.preferredWidth: 8 }
            Text {
                objectName: "folderSize"
                text: rowLayoutDelegate.modelData.size
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            ExplainButton {
                objectName: "folderExplain"
                visible: rowLayoutDelegate.modelData.freeable === true
                path: visible ? rowLayoutDelegate.modelData.path : ""
                style: "icon"
                allocSize: rowLayoutDelegate.modelData.bytes
                appState: details.appState
            }
            Item {
                objectName: "folderExplainSpacer"
                visible: rowLayoutDelegate.modelData.freeable !== true
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
            }
        }
    }
    Repeater {
        model: details.row.infoLines || []
        delegate: DetailLine {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "infoLine"
            width: details.width - 22
            key: modelData.key
            value: modelData.value
            mono: modelData.mono
            tone: modelData.tone
        }
    }
}

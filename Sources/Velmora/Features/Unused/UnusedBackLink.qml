// The "Unused" link back to the section's home at the top of a kind page and
// of the worktrees page; Ctrl+[ and Escape do the same. The Escape key is a
// window shortcut: it takes no space and is not announced.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

Item {
    id: link
    signal back()
    implicitWidth: button.implicitWidth - 4
    implicitHeight: button.implicitHeight - 8

    AbstractButton {
        id: button
        objectName: "backLink"
        x: -4
        hoverEnabled: true
        padding: 0
        topPadding: 2
        bottomPadding: 2
        leftPadding: 4
        rightPadding: 4
        Accessible.name: qsTr("Back to Unused")
        ToolTip.visible: hovered
        ToolTip.text: UnusedTexts.backLinkHelp
        ToolTip.delay: 600
        onClicked: link.back()
        contentItem: Row {
            spacing: 4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: SymbolImage.source("chevron.left", Theme.colors.accentText)
                sourceSize.width: 11
                sourceSize.height: 11
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Unused")
                color: Theme.colors.accentText
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
            }
        }
        background: Item {}
    }
    Shortcut {
        objectName: "backShortcut"
        sequence: "Ctrl+["
        enabled: link.visible
        onActivated: link.back()
    }
    Shortcut {
        objectName: "escapeShortcut"
        // The linter of Qt 6.4 finds QtQuick's StandardKey in a function, not in a binding.
        sequence: StandardKey.Cancel  // qmllint disable unqualified
        enabled: link.visible
        onActivated: link.back()
    }
}

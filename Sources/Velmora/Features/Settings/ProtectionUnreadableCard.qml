// The Protected tab when protection.json cannot be read: the warning, an
// info button, and the two ways out, the file shown in the file manager and
// Reset (which keeps the unreadable file beside a new empty one).
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Card {
    id: card
    property ProtectionSettingsController controller

    RowLayout {
        width: parent.width
        spacing: 10
        Image {
            sourceSize.width: 14
            sourceSize.height: 14
            source: SymbolImage.source("exclamationmark.triangle.fill", Theme.colors.warnText)
        }
        // Wraps rather than push the buttons out of the card (the file
        // manager's name is longer than Finder's).
        Text {
            objectName: "unreadableTitle"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            wrapMode: Text.WordWrap
            text: qsTr("Could not read protection.json")
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        InfoButton {
            objectName: "unreadableInfo"
            help: qsTr("More info")
            title: qsTr("Protected list unreadable")
            paragraphs: [qsTr("Until it is fixed or reset, Velmora offers nothing for cleanup. Reset keeps the unreadable file next to it and starts empty lists.")]
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 6; Layout.preferredWidth: 6 }
        SecondaryButton {
            objectName: "revealButton"
            text: card.controller ? card.controller.revealTitle : ""
            buttonHeight: 26
            sidePadding: 9
            onClicked: if (card.controller) card.controller.reveal()
        }
        SecondaryButton {
            objectName: "resetButton"
            text: qsTr("Reset")
            buttonHeight: 26
            sidePadding: 9
            onClicked: if (card.controller && card.controller.model) (card.controller.model as ProtectionModel).reset()
        }
    }
}

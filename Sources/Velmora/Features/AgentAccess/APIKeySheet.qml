// The sheet of the user's own API key. So far it only closes: saving and
// removing the key come with the key's own settings.
import QtQuick
import Velmora

SheetPanel {
    id: sheet
    objectName: "apiKeySheet"
    title: qsTr("Your API key")
    line: qsTr("Answer open questions with your own Anthropic key.")
}

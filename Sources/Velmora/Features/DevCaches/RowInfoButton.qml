// The info button at the end of a developer-cache row: the row's note, then
// what reclaiming it costs, titled with the row's title; a transparent
// 24 x 24 placeholder without either, so that the buttons after it line up.
import QtQuick
import Velmora.Design

Item {
    id: info
    // {infoTitle, infoParagraphs}
    property var facts: ({})  // untyped: a JavaScript object
    readonly property bool hasParagraphs: (facts.infoParagraphs || []).length > 0
    objectName: "rowInfo"
    implicitWidth: 24
    implicitHeight: 24

    InfoButton {
        objectName: "rowInfoButton"
        anchors.centerIn: parent
        visible: info.hasParagraphs
        help: qsTr("Details")
        title: info.facts.infoTitle || ""
        paragraphs: info.facts.infoParagraphs || []
    }
}

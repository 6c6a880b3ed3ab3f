// Why the last review of an application's removal was refused: a warning
// line with the refusal's symbol and sentence and, where there is more to
// say, an info button with the reason. Takes no space without a refusal.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Apps

Rectangle {
    id: line
    required property VelmoraAppState appState
    property string bundleId: ""
    property string displayName: ""
    readonly property alias review: review
    readonly property var content: review.line  // untyped: a JavaScript object

    AppRemovalReview {
        id: review
        appState: line.appState
        bundleId: line.bundleId
        displayName: line.displayName
    }

    objectName: "appRemovalRefusalLine"
    visible: review.refused
    implicitWidth: visible ? row.implicitWidth + 20 : 0
    implicitHeight: visible ? row.implicitHeight + 14 : 0
    radius: 8
    color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.25)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 6
        Image {
            objectName: "refusalSymbol"
            Layout.alignment: Qt.AlignVCenter
            sourceSize.width: 12
            sourceSize.height: 12
            source: line.content.symbol
                ? SymbolImage.source(line.content.symbol, Theme.colors.warnText)
                : ""
        }
        Text {
            objectName: "refusalSentence"
            Layout.fillWidth: true
            text: line.content.sentence || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        InfoButton {
            objectName: "refusalInfo"
            visible: (line.content.detail || "") !== ""
            help: qsTr("Why it is refused")
            paragraphs: visible ? [line.content.detail] : []
        }
    }
}

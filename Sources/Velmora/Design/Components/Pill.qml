// The small capsule tag beside titles, counts and statuses: one line of text,
// optionally led by a symbol, in one of six tones.
import QtQuick
import Velmora.Design

Rectangle {
    id: pill
    property string text
    property string tone: "blue"   // blue, purple, ok, warn, danger, grey
    property string systemImage: ""

    readonly property color ink: ({
        blue: Theme.colors.accentText, purple: Theme.colors.brandLight, ok: Theme.colors.okText,
        warn: Theme.colors.warnText, danger: Theme.colors.dangerText, grey: Theme.colors.fg2
    })[tone]
    function fill(base, opacity) { return Qt.rgba(base.r, base.g, base.b, opacity) }

    implicitHeight: 17
    implicitWidth: row.implicitWidth + 14
    height: implicitHeight
    width: implicitWidth
    radius: height / 2
    color: ({
        blue: fill(Theme.colors.accent, 0.13), purple: fill(Theme.colors.brand, 0.13),
        ok: fill(Theme.colors.ok, 0.11), warn: fill(Theme.colors.warn, 0.12),
        danger: fill(Theme.colors.danger, 0.13), grey: Qt.rgba(1, 1, 1, 0.06)
    })[tone]

    Row {
        id: row
        objectName: "pillContent"
        anchors.centerIn: parent
        spacing: 3
        Image {
            visible: pill.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            source: pill.systemImage !== "" ? SymbolImage.source(pill.systemImage, pill.ink) : ""
            sourceSize.width: 9; sourceSize.height: 9
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: pill.ink
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }
}

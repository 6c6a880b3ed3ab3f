// The header line above one detector group: the detector's icon and name, the
// row count as a bare number, what the detector covers (when the catalog says
// anything), then at the trailing end its watch-rule bell and its total.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State

RowLayout {
    id: header
    // {detectorName, displayName, systemImage, infoParagraphs, infoHelp, count, totalBytes}
    property var group: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    // The bell asked for a custom limit in Settings.
    signal settingsRequested()
    objectName: "groupHeader"
    spacing: 8
    height: 28

    DetectorIcon {
        Layout.alignment: Qt.AlignVCenter
        systemImage: header.group.systemImage || "shippingbox"
    }
    Text {
        objectName: "groupName"
        text: header.group.displayName || header.group.detectorName || ""
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    Pill {
        objectName: "groupCount"
        text: String(header.group.count || 0)
        tone: "grey"
    }
    InfoButton {
        objectName: "groupInfo"
        visible: (header.group.infoParagraphs || []).length > 0
        help: header.group.infoHelp || ""
        title: header.group.displayName || ""
        paragraphs: header.group.infoParagraphs || []
    }
    Item { Layout.fillWidth: true; height: 1 }
    WatchRuleHeaderMenu {
        source: header.group.detectorName || ""
        totalBytes: header.group.totalBytes || 0
        appState: header.appState
        onSettingsRequested: header.settingsRequested()
    }
    Text {
        objectName: "groupTotal"
        text: Format.bytes(header.group.totalBytes || 0)
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font.family: Theme.fonts.mono.family
        font.pixelSize: 12
    }
}

// The Updates tab's header and card, drawn from its values alone: the status
// row (glyph or loading mark, status and detail lines, the phase's button),
// the failure message of a failed check, and the automatic-install row. A
// build that cannot update itself shows neither "Check now" nor the
// automatic-install row: they could never act. The card eases its changes
// over 0.2 s, whatever the motion setting.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Services

Column {
    id: content
    // The phase by name, the pending update's version and a failed check's message.
    property string phase: "idle"
    property string updateVersion: ""
    property string failureMessage: ""
    // The running version, the last check (invalid for none) and the time the detail line is for.
    property string version: ""
    property var lastCheck: null  // untyped: a JavaScript Date, or null before the first check
    property var now: new Date()  // untyped: a JavaScript Date
    // Whether this build updates itself, and the automatic-install setting.
    property bool available: false
    property bool automatic: false
    signal check()
    signal install()
    signal automaticToggled(bool on)

    readonly property string statusText: UpdateTexts.status(phase, phase === "failed" ? failureMessage
                                                                                        : updateVersion, available)
    readonly property string detailText: UpdateTexts.detail(version, lastCheck ? lastCheck : new Date(NaN),
                                                            available, now)
    readonly property bool working: phase === "downloading" || phase === "checking"
    readonly property bool installs: phase === "available" || phase === "ready"

    x: 22
    y: 22
    width: 480
    spacing: 16

    ViewHeader {
        objectName: "updatesHeader"
        title: qsTr("Updates")
        subtitle: UpdateTexts.subtitle(content.available)
        info: UpdateTexts.info(content.available)
    }

    Card {
        id: card
        objectName: "updatesCard"
        body.spacing: 12
        Behavior on implicitHeight {
            objectName: "cardBehavior"
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }

        RowLayout {
            objectName: "statusRow"
            width: parent.width
            spacing: 8
            Item {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                LedgerLoader {
                    objectName: "statusLoader"
                    anchors.centerIn: parent
                    visible: content.working
                    size: "custom"
                    side: 16
                    label: qsTr("Working")
                }
                Image {
                    objectName: "statusGlyph"
                    anchors.centerIn: parent
                    visible: !content.working
                    readonly property string symbol: content.installs ? "arrow.down.circle.fill"
                        : content.phase === "failed" ? "exclamationmark.triangle.fill"
                        : content.phase === "upToDate" ? "checkmark.circle.fill" : "arrow.triangle.2.circlepath"
                    readonly property color tint: content.installs ? Theme.colors.accentText
                        : content.phase === "failed" ? Theme.colors.warnText
                        : content.phase === "upToDate" ? Theme.colors.okText : Theme.colors.fg3
                    source: visible ? SymbolImage.source(symbol, tint) : ""
                    sourceSize.width: 14
                    sourceSize.height: 14
                    Accessible.ignored: true
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "statusText"
                    width: parent.width
                    text: content.statusText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fonts.body.family
                    font.pixelSize: Theme.fonts.body.pixelSize
                    font.weight: Font.Medium
                    color: Theme.colors.fg
                }
                Text {
                    objectName: "detailText"
                    width: parent.width
                    text: content.detailText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.cardSubtitle
                    color: Theme.colors.fg3
                }
            }
            Item { Layout.minimumWidth: 12; Layout.preferredWidth: 12 }
            PrimaryButton {
                objectName: "installButton"
                visible: content.installs
                tone: "accent"
                buttonHeight: 26
                text: content.phase === "ready" ? qsTr("Restart to update") : qsTr("Update")
                onClicked: content.install()
            }
            SecondaryButton {
                objectName: "checkButton"
                visible: content.available && !content.installs && !content.working
                buttonHeight: 26
                sidePadding: 11
                text: qsTr("Check now")
                onClicked: content.check()
            }
        }

        Text {
            objectName: "failureText"
            visible: content.phase === "failed"
            width: parent.width
            text: content.failureMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font: Theme.fonts.cardSubtitle
            color: Theme.colors.warnText
        }

        Hairline { objectName: "automaticRule"; visible: content.available; width: parent.width }

        RowLayout {
            objectName: "automaticRow"
            visible: content.available
            width: parent.width
            spacing: 8
            Text {
                text: qsTr("Install updates automatically")
                textFormat: Text.PlainText
                font: Theme.fonts.body
                color: Theme.colors.fg
            }
            InfoButton {
                objectName: "automaticInfo"
                help: qsTr("About this setting")
                title: qsTr("Install updates automatically")
                paragraphs: [UpdateTexts.automaticHelp()]
                arrowEdge: "bottom"
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
            AccentSwitch {
                objectName: "automaticSwitch"
                label: qsTr("Install updates automatically")
                checked: content.automatic
                // The switch shows what the setting reads back, also when a change is refused.
                onToggled: {
                    content.automaticToggled(checked)
                    checked = Qt.binding(function() { return content.automatic })
                }
            }
        }
    }
}

// One volume in the drive picker: its glyph, name with the kind pill (and
// "Read-only"), the fill meter and "<used> used of <total>" when its size is
// known; Scan for an eligible volume, the short reason with "Why this drive is
// not scanned" for a refused one. Only an eligible row lights up under the
// pointer.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Item {
    id: driveRow
    // A row of DrivePickerModel.rows.
    property var row: ({})  // untyped: a JavaScript object
    readonly property bool eligible: row.eligible === true
    readonly property bool hovering: hover.hovered
    readonly property color fill: hovering && eligible ? Theme.colors.elevatedHover : Theme.colors.card
    signal scan()

    implicitHeight: layout.implicitHeight + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName !== undefined ? row.accessibleName : ""

    HoverHandler { id: hover }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 12
        color: driveRow.fill
        border.width: 1
        border.color: Theme.colors.line
    }

    RowLayout {
        id: layout
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12
        Item {
            Layout.preferredWidth: 30
            Layout.preferredHeight: 22
            Image {
                objectName: "driveGlyph"
                anchors.centerIn: parent
                readonly property string glyph: driveRow.row.glyph !== undefined ? driveRow.row.glyph : ""
                source: glyph !== "" ? SymbolImage.source(glyph,
                        driveRow.eligible ? Theme.colors.accentText : Theme.colors.fg3) : ""
                sourceSize.width: 20
                sourceSize.height: 20
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 6
            Row {
                spacing: 6
                width: parent.width
                Text {
                    objectName: "driveName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - kind.width - (readOnly.visible ? readOnly.width + 6 : 0) - 6)
                    text: driveRow.row.name !== undefined ? driveRow.row.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: driveRow.eligible ? Theme.colors.fg : Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Pill {
                    id: kind
                    objectName: "kindPill"
                    anchors.verticalCenter: parent.verticalCenter
                    text: driveRow.row.kindPill !== undefined ? driveRow.row.kindPill : ""
                    tone: "grey"
                }
                Pill {
                    id: readOnly
                    objectName: "readOnlyPill"
                    visible: driveRow.row.readOnly === true
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Read-only")
                    tone: "warn"
                }
            }
            Meter {
                objectName: "driveMeter"
                visible: driveRow.row.hasMeter === true
                width: parent.width
                height: 4
                fraction: driveRow.row.fraction !== undefined ? driveRow.row.fraction : 0
                opacity: driveRow.eligible ? 1 : 0.4
            }
            Text {
                objectName: "capacityLine"
                visible: driveRow.row.hasMeter === true
                text: driveRow.row.capacityLine !== undefined ? driveRow.row.capacityLine : ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11
            }
        }
        Item { Layout.preferredWidth: 8 }
        PrimaryButton {
            objectName: "scanButton"
            visible: driveRow.eligible
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Scan")
            tone: "accent"
            buttonHeight: 28
            ToolTip.text: driveRow.row.scanHelp !== undefined ? driveRow.row.scanHelp : ""
            ToolTip.visible: hovering && ToolTip.text !== ""
            ToolTip.delay: 600
            onClicked: driveRow.scan()
        }
        Row {
            objectName: "refusal"
            visible: !driveRow.eligible
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            Pill {
                objectName: "reasonPill"
                anchors.verticalCenter: parent.verticalCenter
                text: driveRow.row.reason !== undefined ? driveRow.row.reason : ""
                tone: "grey"
                systemImage: "lock.fill"
            }
            InfoButton {
                objectName: "whyNotScanned"
                anchors.verticalCenter: parent.verticalCenter
                help: qsTr("Why this drive is not scanned")
                paragraphs: driveRow.row.detail !== undefined ? [driveRow.row.detail] : []
            }
        }
    }
}

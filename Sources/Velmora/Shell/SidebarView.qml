// The sidebar, the left column of the main window: a drag strip, the brand
// chip, the fifteen sections in three titled groups with their badges and the
// Settings row, then the volume card, the update row and the version line,
// which stay in place. Every row stays reachable and whole: when the column is
// short the drag strip gives up height first (down to 12 px; the desktop's
// title bar carries the window's controls), and only past that does the list
// scroll, with a scroll bar shown while it does. The selection lives in the
// application state; the shell gives the badges and the volume.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Services
import Velmora.Shell

Rectangle {
    id: sidebar
    // The shell of the main window: the selection, the badges and the volume.
    property MainWindowShell shell: null
    property UpdaterController updater: UpdaterController
    signal openSettings()

    readonly property int selectedTab: shell ? shell.selectedTab : 0
    readonly property var tags: shell ? shell.tags : []  // untyped: a JavaScript array

    // Header and row entries in display order; the tab is the section's index.
    readonly property var entries: [  // untyped: a JavaScript array
        { header: qsTr("Analysis") },
        { tab: 0, label: qsTr("Overview"), icon: "square.grid.2x2" },
        { tab: 1, label: qsTr("Storage Map"), icon: "square.split.bottomrightquarter" },
        { tab: 2, label: qsTr("Large files"), icon: "doc.badge.ellipsis" },
        { tab: 3, label: qsTr("Time Range"), icon: "calendar" },
        { tab: 4, label: qsTr("Ask"), icon: "text.bubble", tagIcon: "sparkles" },
        { header: qsTr("Cleanup") },
        { tab: 5, label: qsTr("Quick Clean"), icon: "sparkles" },
        { tab: 6, label: qsTr("Unused"), icon: "moon.zzz" },
        { tab: 7, label: qsTr("Duplicates"), icon: "doc.on.doc" },
        { tab: 8, label: qsTr("Projects"), icon: "folder.badge.gearshape" },
        { tab: 9, label: qsTr("Apps"), icon: "app.badge" },
        { tab: 10, label: qsTr("Dev Caches"), icon: "chevron.left.forwardslash.chevron.right" },
        { tab: 11, label: qsTr("Trash"), icon: "trash" },
        { header: qsTr("System") },
        { tab: 12, label: qsTr("History"), icon: "clock.arrow.circlepath" },
        { tab: 13, label: qsTr("AI and Agents"), icon: "point.3.connected.trianglepath.dotted" },
        { tab: 14, label: qsTr("Support"), icon: "lifepreserver" }
    ]

    // The drag strip's full and least heights, and what the column lacks for
    // showing every row with the full strip.
    readonly property int dragStripHeight: 40
    readonly property int leastDragStripHeight: 12
    readonly property real shortfall: dragStripHeight + chip.height + chip.Layout.bottomMargin
        + rows.implicitHeight + card.height + card.Layout.topMargin + updateRow.height + updateRow.Layout.topMargin
        + versionLine.height + versionLine.Layout.topMargin + versionLine.Layout.bottomMargin - height

    color: Theme.colors.surface

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        WindowDragArea {
            objectName: "sidebarDragArea"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(sidebar.leastDragStripHeight,
                                             sidebar.dragStripHeight - Math.max(0, Math.ceil(sidebar.shortfall)))
        }
        BrandChip {
            id: chip
            objectName: "brandChip"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
        }
        Flickable {
            id: list
            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            // Shown exactly while the list does not fit, so that a short
            // window says there are more rows below.
            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                objectName: "sidebarScrollBar"
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                width: 8
                padding: 2
                contentItem: Rectangle {
                    implicitWidth: 4
                    radius: 2
                    color: Theme.colors.fg3
                    opacity: scrollBar.pressed ? 0.9 : 0.6
                }
                background: Item {}
            }

            Column {
                id: rows
                x: 10
                width: list.width - 20
                spacing: 2

                Repeater {
                    model: sidebar.entries
                    delegate: ComponentHost {
                        id: slot
                        required property var modelData  // untyped: a row of a JavaScript array model
                        width: rows.width
                        fillsHeight: false
                        sourceComponent: modelData.header !== undefined ? headerComponent : rowComponent

                        Component {
                            id: headerComponent
                            Text {
                                objectName: "sectionHeader"
                                text: slot.modelData.header.toUpperCase()
                                textFormat: Text.PlainText
                                color: Theme.colors.fg3
                                font.family: Theme.fonts.body.family
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.9
                                leftPadding: 8
                                rightPadding: 8
                                topPadding: 14
                                bottomPadding: 6
                                Accessible.role: Accessible.Heading
                                Accessible.name: text
                            }
                        }
                        Component {
                            id: rowComponent
                            SidebarNavItem {
                                readonly property var entry: slot.modelData  // untyped: a row of a JavaScript array model
                                objectName: "navRow" + entry.tab
                                label: entry.label
                                systemImage: entry.icon
                                tagIcon: entry.tagIcon !== undefined ? entry.tagIcon : ""
                                tag: sidebar.tags.length > entry.tab ? sidebar.tags[entry.tab] : ""
                                isSelected: sidebar.selectedTab === entry.tab
                                // The shell writes the selection only when it changes.
                                onClicked: if (sidebar.shell && !isSelected) sidebar.shell.select(entry.tab)
                            }
                        }
                    }
                }
                SidebarNavItem {
                    objectName: "settingsRow"
                    width: rows.width
                    label: qsTr("Settings")
                    systemImage: "gearshape"
                    tag: "Ctrl+,"
                    isSelected: false
                    help: qsTr("Disk watch and index settings (Ctrl+,)")
                    onClicked: sidebar.openSettings()
                }
            }
        }
        VolumeCard {
            id: card
            objectName: "volumeCard"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            volume: sidebar.shell ? sidebar.shell.shownVolume : null
            driveName: sidebar.shell ? sidebar.shell.driveName : ""
        }
        SidebarUpdateRow {
            id: updateRow
            objectName: "updateRow"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: shown ? 8 : 0
            updater: sidebar.updater
        }
        AppVersionLine {
            id: versionLine
            objectName: "versionLine"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 12
            updater: sidebar.updater
        }
    }
}

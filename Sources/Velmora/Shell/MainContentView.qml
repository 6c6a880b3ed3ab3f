// The main window's root: the sidebar (236 pt), a one-point rule, and the
// toolbar above the page of the selected section. Pages are made when their
// section is selected and dropped when another is; Storage Map and Time Range
// are made again whenever the index changes. A new page rises 6 pt while it
// fades in over 0.3 s and the old one fades out in 0.06 s; with reduce
// motion the pages simply swap. The one sheet the application state asks for
// is shown over the window and clears the state when dismissed. The work that
// keeps the figures fresh lives in the shell.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Window
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim
import Velmora.Features.AgentAccess
import Velmora.Features.Overview
import Velmora.Features.StorageMap
import Velmora.Features.LargeFiles
import Velmora.Features.TimeRange
import Velmora.Features.Ask
import Velmora.Features.QuickClean
import Velmora.Features.DevCaches
import Velmora.Features.Unused
import Velmora.Features.Duplicates
import Velmora.Features.Projects
import Velmora.Features.Apps
import Velmora.Features.Trash
import Velmora.Features.History
import Velmora.Features.Support
import Velmora.Shell

Rectangle {
    id: root
    property VelmoraAppState appState
    // The application's command list, which the toolbar's menu button opens.
    property AppCommands commands: null
    // The shell over the state: the view's own, or one a test's world holds.
    property MainWindowShell shell: ownShell
    property bool reduceMotion: Motion.reduceMotion
    readonly property alias pages: pages
    readonly property alias sheetPopup: sheetPopup
    readonly property alias sidebar: sidebar
    readonly property int selectedTab: shell ? shell.selectedTab : 0
    readonly property int indexRevision: shell ? shell.indexRevision : 0
    readonly property var sheet: shell ? shell.sheet : ({})  // untyped: a JavaScript object
    readonly property string sheetKind: sheet && sheet.kind !== undefined ? sheet.kind : ""
    signal openSettings()

    color: Theme.colors.page

    MainWindowShell {
        id: ownShell
        // Idle while another shell serves: no restore, no Trash read, no poll.
        state: root.shell === ownShell ? root.appState : null
        visibleOnScreen: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Row {
        anchors.fill: parent
        spacing: 0

        SidebarView {
            id: sidebar
            objectName: "sidebar"
            width: 236
            height: parent.height
            shell: root.shell
            onOpenSettings: root.openSettings()
        }
        Rectangle {
            objectName: "sidebarRule"
            width: 1
            height: parent.height
            color: Theme.colors.line
        }
        Item {
            id: detail
            width: parent.width - 237
            height: parent.height

            MainToolbar {
                id: toolbar
                objectName: "toolbar"
                width: parent.width
                height: implicitHeight
                appState: root.appState
                PrimaryMenuButton {
                    visible: root.commands !== null
                    commands: root.commands
                }
            }
            StackView {
                id: pages
                objectName: "pageArea"
                anchors.top: toolbar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                // The page that rises in is driven by the area's 0.3 s ease-out;
                // the page that leaves has its own 0.06 s fade.
                replaceEnter: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "y"; from: 6; to: 0; duration: 300; easing.type: Easing.OutCubic }
                    }
                }
                replaceExit: Transition {
                    NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 60; easing.type: Easing.OutCubic }
                }
            }
        }
    }

    // The page of each section, in section order.
    readonly property var pageComponents: [  // untyped: a JavaScript array of components
        overviewPage, storageMapPage, largeFilesPage, timeRangePage, askPage, quickCleanPage, unusedPage,
        duplicatesPage, projectsPage, appsPage, devCachesPage, trashPage, historyPage, agentAccessPage, supportPage
    ]
    Component {
        id: overviewPage
        OverviewView {
            objectName: "page0"
            appState: root.appState
            onFolderRequested: toolbar.scanButton.pickFolder()
            onSettingsRequested: root.openSettings()
        }
    }
    Component { id: storageMapPage; StorageMapView { objectName: "page1"; appState: root.appState } }
    Component { id: largeFilesPage; LargeFilesView { objectName: "page2"; appState: root.appState } }
    Component { id: timeRangePage; TimeRangeView { objectName: "page3"; appState: root.appState } }
    Component { id: askPage; AskView { objectName: "page4"; appState: root.appState } }
    Component { id: quickCleanPage; QuickCleanView { objectName: "page5"; appState: root.appState } }
    Component { id: unusedPage; UnusedView { objectName: "page6"; appState: root.appState } }
    Component {
        id: duplicatesPage
        DuplicatesView { objectName: "page7"; appState: root.appState; model: root.shell ? root.shell.duplicates : null }
    }
    Component {
        id: projectsPage
        ProjectsView { objectName: "page8"; appState: root.appState; model: root.shell ? root.shell.projects : null }
    }
    Component { id: appsPage; AppsView { objectName: "page9"; appState: root.appState } }
    Component { id: devCachesPage; DevCachesView { objectName: "page10"; appState: root.appState; onSettingsRequested: root.openSettings() } }
    Component {
        id: trashPage
        TrashView { objectName: "page11"; appState: root.appState; trash: root.shell ? root.shell.trash : null }
    }
    Component {
        id: historyPage
        HistoryView { objectName: "page12"; appState: root.appState }
    }
    Component { id: agentAccessPage; AgentAccessView { objectName: "page13"; appState: root.appState } }
    Component { id: supportPage; SupportView { objectName: "page14"; appState: root.appState } }

    function showPage() {
        const component = pageComponents[Math.max(0, Math.min(pageComponents.length - 1, selectedTab))]
        if (pages.depth === 0) {
            pages.push(component, {}, StackView.Immediate)
            return
        }
        pages.replace(component, {}, reduceMotion ? StackView.Immediate : StackView.ReplaceTransition)
    }

    onSelectedTabChanged: showPage()
    // Only the Storage Map starts over when the index changes; the Time Range
    // page reads its data again itself and keeps the user's choices.
    onIndexRevisionChanged: if (selectedTab === 1) showPage()
    Component.onCompleted: {
        showPage()
        if (sheetKind !== "") sheetPopup.open()
    }

    Popup {
        id: sheetPopup
        objectName: "sheetPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        padding: 0
        // During a cleanup's first run only "Continue in background" closes it.
        readonly property ReclaimSheet reclaim: sheetContent.item as ReclaimSheet
        closePolicy: reclaim && reclaim.dismissible === false ? Popup.NoAutoClose : Popup.CloseOnEscape
        // The window behind darkens (the style's own dim lightens the dark window).
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
        // The drill-downs are at least 760 x 560; the other sheets take their own size.
        readonly property bool drillDown: root.sheetKind === "category" || root.sheetKind === "app"
        width: drillDown ? Math.max(760, sheetContent.implicitWidth) : sheetContent.implicitWidth
        height: drillDown ? Math.max(560, sheetContent.implicitHeight) : sheetContent.implicitHeight
        background: Item {}
        contentItem: sheetContent
        // Made here rather than under contentItem, so that its ids are set at once.
        readonly property Item body: ComponentHost {
            id: sheetContent
            objectName: "sheetContent"
            // Another sheet of the same kind replaces the one shown.
            key: root.sheet && root.sheet.id !== undefined ? root.sheet.id : ""
            sourceComponent: root.sheetKind === "plan" || root.sheetKind === "appRemoval" ? reclaimSheet
                           : root.sheetKind === "category" ? categorySheet
                           : root.sheetKind === "app" ? appSheet
                           : root.sheetKind === "drives" ? drivesSheet : null
        }
        // Dismissed by the sheet or by Escape: the state's sheet is cleared.
        onClosed: if (root.sheetKind !== "" && root.shell) root.shell.closeSheet()
    }
    onSheetKindChanged: {
        if (sheetKind !== "") sheetPopup.open()
        else sheetPopup.close()
    }

    Component {
        id: reclaimSheet
        ReclaimSheet {
            appState: root.appState
            sheet: root.sheet
            session: root.shell ? root.shell.session : null
            onDismiss: sheetPopup.close()
        }
    }
    Component {
        id: categorySheet
        CategoryDrillDownSheet {
            appState: root.appState
            sheet: root.sheet
            appSheet: nestedAppSheet
            onDismiss: sheetPopup.close()
        }
    }
    // An application's sheet opened over a category's.
    Component {
        id: nestedAppSheet
        AppDrillDownSheet {}
    }
    Component {
        id: appSheet
        AppDrillDownSheet { appState: root.appState; sheet: root.sheet; onDismiss: sheetPopup.close() }
    }
    Component {
        id: drivesSheet
        DrivePickerView { appState: root.appState; sheet: root.sheet; onDismiss: sheetPopup.close() }
    }
}

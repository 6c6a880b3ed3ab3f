// The design system's scenes for the gallery: palette, type, buttons, marks
// and inks, the icon, loader and progress frames at pinned times, shimmer,
// pills, an open popover, meters and symbols. The clock is frozen.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Support
import Velmora.State
import Velmora.Shell
import VelmoraFakes

Window {
    id: window
    property string scene: "palette"
    property var boot: null
    property var symbolNames: []
    // The symbols sheet shows a page of them at a time: 25 rows of 3 fill the
    // window, each row wide enough for the longest name.
    property int symbolPage: 0
    readonly property int symbolsPerPage: 75
    width: 1280
    height: 820
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    component Caption: Text {
        color: Theme.colors.fg2
        font: Theme.fonts.cardSubtitle
        textFormat: Text.PlainText
    }
    component Heading: Text {
        color: Theme.colors.fg
        font: Theme.fonts.cardTitle
        textFormat: Text.PlainText
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 32
        sourceComponent: ({
            palette: palette, type: type, buttons: buttons, marks: marks, icon: icon, loaders: loaders,
            shimmer: shimmer, pills: pills, popover: popover, meters: meters, symbols: symbols,
            cards: cards, controls: controls, fetch: fetch, wrap: wrap, states: states, progress: progress,
            support: support
        })[window.scene]
    }
    // The splash at a time: "splash-1.5" shows it 1.5 s after it came on screen.
    Loader {
        anchors.fill: parent
        active: window.scene.startsWith("splash-")
        sourceComponent: SplashView {
            // Once the splash has taken its start time from the frozen clock.
            Timer {
                interval: 1
                running: true
                onTriggered: {
                    parent.start = Motion.now
                    Motion.advance(parseFloat(window.scene.substring(7)))
                }
            }
        }
    }

    Component {
        id: palette
        Flow {
            spacing: 10
            Repeater {
                model: Theme.colorNames
                Column {
                    width: 140
                    spacing: 4
                    Rectangle {
                        width: 140; height: 48; radius: 8
                        color: Theme.colors[modelData]
                        border.width: 1; border.color: Theme.colors.line
                    }
                    Caption { text: modelData }
                }
            }
        }
    }

    Component {
        id: type
        Column {
            spacing: 14
            Repeater {
                model: ["hero", "kpi", "title", "highlight", "cardTitle", "body", "cardSubtitle", "mono"]
                Row {
                    spacing: 24
                    Caption { width: 120; text: modelData; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        color: Theme.colors.fg
                        font: Theme.fonts[modelData]
                        text: modelData === "mono" ? "rm -rf ~/.cache/0123456789"
                                                   : "Reclaim 12.84 GB from 1,204 files · 0123456789"
                    }
                }
            }
            Row {
                spacing: 0
                Caption { width: 144; text: "brand 750 / 350"; anchors.verticalCenter: parent.verticalCenter }
                Text { color: Theme.colors.fg; font: Theme.brandFont(40, 750); text: "Vel" }
                Text { color: Theme.colors.fg2; font: Theme.brandFont(40, 350); text: "mora" }
            }
            Row {
                spacing: 24
                Caption { width: 120; text: "tabular digits" }
                Column {
                    Repeater {
                        model: ["111.11 GB", "888.88 GB", "101.01 GB"]
                        Text { color: Theme.colors.fg; font: Theme.fonts.kpi; text: modelData }
                    }
                }
                Column {
                    Repeater {
                        model: ["111.11 GB", "888.88 GB", "101.01 GB"]
                        Text {
                            color: Theme.colors.fg2; text: modelData
                            font.family: Theme.fonts.body.family; font.pixelSize: 26; font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    Component {
        id: buttons
        Column {
            spacing: 18
            Repeater {
                model: [["enabled", true], ["disabled", false]]
                Row {
                    spacing: 16
                    Caption { width: 80; text: modelData[0]; anchors.verticalCenter: parent.verticalCenter }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Scan Now"; enabled: modelData[1]; objectName: modelData[1] ? "hoverMe" : "" }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Move to Trash"; tone: "danger"; enabled: modelData[1] }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Reclaim"; buttonHeight: 26; enabled: modelData[1] }
                    SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Cancel"; enabled: modelData[1] }
                    SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Details"; buttonHeight: 24; sidePadding: 8; enabled: modelData[1] }
                    IconButton { anchors.verticalCenter: parent.verticalCenter; symbol: "gearshape"; enabled: modelData[1] }
                    IconButton { anchors.verticalCenter: parent.verticalCenter; symbol: "xmark"; enabled: modelData[1] }
                }
            }
            // Each kind again with its symbol: leading, and trailing where a label points on.
            Repeater {
                model: [["symbols", true], ["symbols off", false]]
                Row {
                    spacing: 16
                    Caption { width: 80; text: modelData[0]; anchors.verticalCenter: parent.verticalCenter }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Quick Scan"; symbol: "bolt.fill"; enabled: modelData[1] }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Move to Trash"; symbol: "trash"; tone: "danger"; enabled: modelData[1] }
                    PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Review & reclaim"; symbol: "chevron.right"; symbolTrailing: true; enabled: modelData[1] }
                    SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "View progress"; symbol: "arrow.right"; enabled: modelData[1] }
                    SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Email instead"; symbol: "envelope"; enabled: modelData[1] }
                    SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Rescan"; symbol: "arrow.clockwise"; buttonHeight: 26; sidePadding: 10; enabled: modelData[1] }
                }
            }
            Row {
                spacing: 16
                Caption { width: 80; text: "pressed"; anchors.verticalCenter: parent.verticalCenter }
                PrimaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Scan Now"; objectName: "pressMe" }
                SecondaryButton { anchors.verticalCenter: parent.verticalCenter; text: "Cancel" }
            }
            Column {
                width: 420
                Repeater {
                    model: ["~/.cache", "~/Downloads", "~/Projects/velmora/build"]
                    RowButton {
                        width: 420; height: 32; cornerRadius: 6
                        objectName: index === 1 ? "rowHoverMe" : ""
                        Text {
                            x: 10; anchors.verticalCenter: parent.verticalCenter
                            text: modelData; font: Theme.fonts.body
                            color: parent.parent.rowHovered ? Theme.colors.fg : Theme.colors.fg2
                        }
                    }
                }
            }
        }
    }

    Component {
        id: marks
        Column {
            spacing: 20
            Repeater {
                model: ["final", "full", "allGrey"]
                Row {
                    spacing: 24
                    Caption { width: 80; text: modelData; anchors.verticalCenter: parent.verticalCenter }
                    LedgerMark { width: 96; height: 96; preset: modelData; ink: "brand" }
                    Rectangle {
                        width: 96; height: 96; radius: 12
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.colors.accentA }
                            GradientStop { position: 1; color: Theme.colors.accentB }
                        }
                        LedgerMark { anchors.fill: parent; anchors.margins: 12; preset: modelData; ink: "brandOnAccent" }
                    }
                    LedgerMark { width: 96; height: 96; preset: modelData; ink: "mono"; monoColor: Theme.colors.fg }
                    LedgerMark { width: 200; height: 96; preset: modelData; ink: "brand" }
                }
            }
        }
    }

    Component {
        id: icon
        Row {
            spacing: 32
            AppIconView { width: 512; height: 512 }
            Column {
                spacing: 24
                AppIconView { width: 128; height: 128 }
                AppIconView { width: 64; height: 64 }
                AppIconView { width: 32; height: 32 }
            }
        }
    }

    Component {
        id: loaders
        Column {
            spacing: 20
            Heading { text: "Loader, one loop of 2.4 s" }
            Row {
                spacing: 18
                Repeater {
                    model: [0, 0.3, 0.432, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1]
                    Column {
                        spacing: 6
                        LedgerLoaderCanvas { size: "large"; width: 64; height: 64; time: modelData }
                        Caption { text: "t = " + modelData }
                    }
                }
            }
            Row {
                spacing: 18
                Repeater {
                    model: ["inline", "section", "large"]
                    Row {
                        spacing: 8
                        Rectangle {
                            width: 34; height: 34; radius: 8; color: Theme.colors.accent
                            visible: modelData === "inline"
                            LedgerLoaderCanvas { anchors.centerIn: parent; size: "inline"; width: 14; height: 14; time: 1.2 }
                        }
                        LedgerLoaderCanvas {
                            visible: modelData !== "inline"; size: modelData; width: side; height: side; time: 1.2
                        }
                        Caption { text: modelData; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                LedgerLoader { size: "large"; reduceMotion: true }
                Caption { text: "reduce motion"; anchors.verticalCenter: parent.verticalCenter }
            }
            Heading { text: "Progress mark, phases 0 to 5 (loading; breath at its peak)" }
            Row {
                spacing: 18
                Repeater {
                    model: [0, 1, 2, 3, 4, 5]
                    Column {
                        spacing: 6
                        LedgerProgressCanvas { width: 64; height: 64; phaseIndex: modelData; loading: true; time: 0.8 }
                        Caption { text: "phase " + modelData }
                    }
                }
            }
            Heading { text: "Phase 4 → 5 at +0, +0.1, +0.2, +0.3, +0.5 s" }
            Row {
                spacing: 18
                Repeater {
                    model: [0, 0.1, 0.2, 0.3, 0.5]
                    Column {
                        spacing: 6
                        LedgerProgressCanvas {
                            id: changing
                            width: 64; height: 64; phaseIndex: 4; time: 100
                            Component.onCompleted: { phaseIndex = 5; time = 100 + modelData }
                        }
                        Caption { text: "+" + modelData + " s" }
                    }
                }
            }
        }
    }

    Component {
        id: shimmer
        Column {
            spacing: 16
            Repeater {
                model: [0, 0.4, 0.8, 1.2]
                Row {
                    spacing: 16
                    Caption { width: 80; text: "t = " + modelData; anchors.verticalCenter: parent.verticalCenter }
                    ShimmerCanvas { width: 480; height: 14; cornerRadius: 4; time: modelData }
                    ShimmerCanvas { width: 160; height: 40; cornerRadius: 8; time: modelData }
                }
            }
            Row {
                spacing: 16
                Caption { width: 80; text: "still"; anchors.verticalCenter: parent.verticalCenter }
                ShimmerBlock { width: 480; height: 14; reduceMotion: true }
            }
        }
    }

    Component {
        id: pills
        Column {
            spacing: 14
            Repeater {
                model: ["blue", "purple", "ok", "warn", "danger", "grey"]
                Row {
                    spacing: 10
                    Caption { width: 80; text: modelData }
                    Pill { text: "auto"; tone: modelData }
                    Pill { text: "12.4 GB"; tone: modelData }
                    Pill { text: "Needs review"; tone: modelData; systemImage: "exclamationmark.triangle" }
                }
            }
        }
    }

    Component {
        id: popover
        Item {
            Row {
                spacing: 8
                Heading { text: "Reclaimable"; anchors.verticalCenter: parent.verticalCenter }
                InfoButton {
                    id: info
                    objectName: "openInfo"
                    help: "What this means"
                    title: "Reclaimable space"
                    paragraphs: ["The space Velmora can free without touching your documents: caches, build output and the Trash.",
                                 "", "Each item says how safe it is to remove."]
                }
            }
        }
    }

    Component {
        id: meters
        Column {
            spacing: 18
            Repeater {
                model: [-0.2, 0.1, 0.5, 0.83, 1.7]
                Row {
                    spacing: 16
                    Caption { width: 80; text: "fraction " + modelData }
                    Meter { width: 320; height: 6; fraction: modelData }
                    Meter { width: 160; height: 10; fraction: modelData }
                }
            }
            StackedTrack {
                width: 480; height: 10; cornerRadius: 5; gap: 2; trackColor: Theme.colors.fill; scale: 200
                segments: [
                    { id: "apps", value: 50, color: Theme.colors.catApps },
                    { id: "system", value: 30, color: Theme.colors.catSystem },
                    { id: "dev", value: 40, color: Theme.colors.catDev },
                    { id: "media", value: 20, color: Theme.colors.catMedia, opacity: 0.6 }
                ]
            }
            StackedTrack {
                width: 480; height: 10; cornerRadius: 5; gap: 2; trackColor: Theme.colors.fill; brighten: true
                segments: [
                    { id: "a", value: 0.25, color: Theme.colors.catApps },
                    { id: "b", value: 0.5, color: Theme.colors.catDocs }
                ]
            }
            Row {
                spacing: 24
                Sparkline { width: 160; height: 26; color: Theme.colors.accent; values: [3, 5, 4, 8, 6, 9, 12, 10, 14] }
                Sparkline { width: 160; height: 26; color: Theme.colors.ok; values: [0, 5, 10] }
                Sparkline { width: 160; height: 26; color: Theme.colors.warn; values: [7, 7] }
                Sparkline { width: 160; height: 26; color: Theme.colors.danger; values: [7] }
            }
            Hairline { width: 480 }
        }
    }

    Component {
        id: symbols
        Grid {
            columns: 3
            columnSpacing: 16
            rowSpacing: 12
            Repeater {
                model: window.symbolNames.slice(window.symbolPage * window.symbolsPerPage,
                                                (window.symbolPage + 1) * window.symbolsPerPage)
                Row {
                    spacing: 10
                    width: 392
                    Image {
                        width: 18; height: 18
                        sourceSize: Qt.size(18, 18)
                        source: SymbolImage.source(modelData, Theme.colors.fg)
                    }
                    Image {
                        width: 18; height: 18
                        sourceSize: Qt.size(18, 18)
                        source: SymbolImage.source(modelData, Theme.colors.accent)
                    }
                    Caption { text: modelData; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    Component {
        id: cards
        Column {
            spacing: 16
            width: 760
            Card {
                CardHeader {
                    title: "Largest folders"
                    subtitle: "Where the space on this disk goes, biggest first."
                    info: "Folders are sized by the bytes their files take on disk."
                    fetch: ({fraction: 0.42, label: "Reading"})
                    SecondaryButton { text: "Show all" }
                }
                SkeletonRows { width: parent.width; count: 3 }
            }
            Card {
                CardHeader { title: "Plain card header" }
                Caption { text: "Content wider than the card is cut at its rounded corners." }
            }
            ViewHeader {
                title: "Overview"
                subtitle: "A long page subtitle wraps at five hundred and sixty points even when the page is much wider than that, and grows the header's height."
                info: "What the overview shows."
                SecondaryButton { text: "Trailing" }
            }
            Row {
                spacing: 10
                StatTile { width: 160; label: "Files"; value: "1,234,567" }
                StatTile { width: 160; label: "Scanned in"; value: "2 min 5 s and some more" }
                StatTile { width: 160; label: "Largest"; value: "12.4 GB" }
            }
            Row {
                spacing: 16
                Eyebrow { caption: "Reclaimable"; color: Theme.colors.accentText }
                Swatch { size: 12; color: Theme.colors.accent }
                Swatch { size: 8; color: Theme.colors.ok }
            }
            ChartLegend {
                items: [{label: "Apps", color: Theme.categoryColor("Apps")},
                        {label: "Documents", color: Theme.categoryColor("Documents")},
                        {label: "Other", color: Theme.categoryColor("Other")}]
            }
        }
    }

    Component {
        id: controls
        Column {
            spacing: 18
            SegmentedControl {
                options: [{value: 0, label: "All"}, {value: 1, label: "Large"}, {value: 2, label: "Old"}, {value: 3, label: "Disabled"}]
                selection: 1
                disabled: [3]
            }
            SegmentedControl { options: []; selection: 0 }
            Row {
                spacing: 12
                CheckboxGlyph { isOn: true }
                CheckboxGlyph { mixed: true }
                CheckboxGlyph {}
                Checkbox { text: "Include hidden files"; checked: true }
                Checkbox { text: "Follow the change history" }
            }
            Row {
                spacing: 8
                Repeater {
                    model: ["Firefox", "GIMP", "Slack", "Inkscape", "Zoom", "", "\u00e9clair", "Docker"]
                    AppInitialTile { name: modelData; seed: "org.example." + modelData; size: 36 }
                }
            }
        }
    }

    Component {
        id: fetch
        Column {
            spacing: 14
            width: 700
            FetchStatus { label: "Reading duplicates" }
            FetchStatus { label: "Reading"; fraction: 0 }
            FetchStatus { label: "Reading"; fraction: 0.42 }
            FetchStatus { label: "Reading"; fraction: 1 }
            Card { SkeletonRows { width: parent.width; count: 5 } }
        }
    }

    Component {
        id: wrap
        Column {
            spacing: 24
            Repeater {
                model: [600, 300, 136, 135]
                Column {
                    spacing: 6
                    Caption { text: modelData + " pt wide" }
                    Rectangle {
                        width: modelData
                        height: flow.height
                        color: "transparent"
                        border.color: Theme.colors.line
                        WrapLayout {
                            id: flow
                            width: parent.width
                            spacing: 8
                            lineSpacing: 6
                            Repeater {
                                model: modelData > 200 ? ["Node modules", "Gradle", "Docker images", "Old downloads", "Flatpak runtimes", "Caches", "Mail attachments"] : []
                                Pill { text: modelData; tone: "blue" }
                            }
                            // Three boxes of 40 with their two gaps of 8 fit 136 exactly and wrap at 135.
                            Repeater {
                                model: modelData > 200 ? 0 : 3
                                Rectangle {
                                    implicitWidth: 40; implicitHeight: 20; radius: 4; color: Theme.colors.accentSoft
                                    Text {
                                        anchors.centerIn: parent
                                        text: "40"
                                        color: Theme.colors.accentText
                                        font.family: Theme.fonts.body.family
                                        font.pixelSize: 11
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ToolbarWorld { id: idleWorld }
    ToolbarWorld {
        id: runningWorld
        // Reported as the frozen clock starts.
        Component.onCompleted: setRunning(0.424, 1, 0)
    }

    Component {
        id: states
        Column {
            spacing: 16
            width: 760
            Card {
                EmptyStateView {
                    systemImage: "checkmark.circle.fill"
                    title: "Nothing to clean"
                    message: "Every cache on this disk is already small."
                    SecondaryButton { text: "Rescan" }
                }
            }
            NoScanState {
                state: idleWorld.state
                title: "No scan yet"
                message: "Run a Quick Scan to see where the space on this disk goes."
                info: "A Quick Scan reads your home folder and the applications."
            }
            NoScanState { state: runningWorld.state; title: "No scan yet"; message: "" }
        }
    }

    Component {
        id: progress
        Column {
            spacing: 16
            Repeater {
                model: [0, 0.424, 1.0]
                Rectangle {
                    width: pillItem.width; height: pillItem.height
                    radius: 9
                    color: Theme.colors.elevated
                    border.color: Theme.colors.line
                    clip: true
                    // Sorting with 320 s left at 0 on the clock, where the gallery
                    // freezes it; the last one finishing.
                    ToolbarWorld {
                        id: pillWorld
                        Component.onCompleted: {
                            beginLive()
                            reportLive(1, modelData, 320, 0)
                            if (modelData >= 1) finishLive()
                        }
                    }
                    ScanProgressPill {
                        id: pillItem
                        appState: pillWorld.state
                    }
                }
            }
            ScanProgressBar { width: 220; height: 4; fraction: 0.424 }
        }
    }

    Component {
        id: support
        SupportView {
            ReportWorld { id: reports }
            controller: reports.controller
            Component.onCompleted: {
                var form = reports.pageForm()
                reports.fill(form)
                form.category = "feedback"
                form.email = "me@example.org"
            }
        }
    }
}

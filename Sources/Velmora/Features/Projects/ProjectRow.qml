// One repository of the Projects page: the checkbox, the name, its folder and
// its pills, the age of the last commit, the whole size, the build output's
// bar and size, and the details arrow; the details panel of its build folders
// under the line while open. `row` is one map of ProjectRowFacts; the row
// owns no selection: a click on the line (after taking the focus), Space or
// Return emits `toggle`, the arrow emits `expand`.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State

Item {
    id: projectRow
    objectName: "projectRow"
    property var row: ({})  // untyped: a JavaScript object
    property bool isSelected: false
    property bool isExpanded: false
    property VelmoraAppState appState
    signal toggle()
    signal expand()

    readonly property bool selectable: row.selectable === true
    readonly property bool hovering: hover.hovered
    readonly property alias line: line
    readonly property alias checkbox: checkbox
    readonly property alias bar: bar
    readonly property alias arrow: arrow

    width: parent ? parent.width : 700
    implicitHeight: line.height + (detailsHolder.visible ? detailsHolder.height + 12 : 0)
    height: implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.ListItem
    Accessible.name: row.name || ""
    Accessible.selected: isSelected
    Accessible.description: row.hint || ""

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            projectRow.toggle()
            event.accepted = true
        }
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: projectRow.isSelected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.07)
             : projectRow.hovering ? Theme.colors.rowHover : "transparent"
    }
    HoverHandler { id: hover }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
        opacity: projectRow.activeFocus ? 1 : 0
        z: 2
    }

    Item {
        id: line
        objectName: "rowLine"
        width: parent.width
        height: content.implicitHeight + 20

        MouseArea {
            objectName: "lineTarget"
            anchors.fill: parent
            onClicked: {
                projectRow.forceActiveFocus(Qt.MouseFocusReason)
                projectRow.toggle()
            }
        }
        RowLayout {
            id: content
            x: 12
            y: 10
            width: line.width - 20
            spacing: 12

            Item {
                objectName: "selectionMark"
                implicitWidth: 16
                implicitHeight: 16
                readonly property string help: projectRow.row.markHelp || ""
                CheckboxGlyph {
                    id: checkbox
                    objectName: "checkbox"
                    isOn: projectRow.isSelected
                    opacity: projectRow.selectable ? 1 : 0.3
                }
                HoverHandler { id: markHover }
                ToolTip.visible: markHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Column {
                objectName: "nameColumn"
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "rowName"
                    width: parent.width
                    text: projectRow.row.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: projectRow.selectable ? Theme.colors.fg : Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "rowFolder"
                    width: parent.width
                    text: projectRow.row.folder || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                    HoverHandler { id: folderHover }
                    ToolTip.visible: folderHover.hovered
                    ToolTip.text: Format.name(projectRow.row.root || "")
                    ToolTip.delay: 600
                }
                Item {
                    width: parent.width
                    height: pills.implicitHeight + 3
                    ProjectPills {
                        id: pills
                        y: 3
                        width: parent.width
                        height: implicitHeight
                        gitPending: projectRow.row.gitPending === true
                        shown: projectRow.row.pills || []
                    }
                }
            }
            Item {
                objectName: "ageCell"
                Layout.preferredWidth: 92
                implicitHeight: ageText.implicitHeight
                ShimmerBlock {
                    objectName: "ageShimmer"
                    visible: projectRow.row.ageKind === "shimmer"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 46
                    height: 8
                    cornerRadius: 4
                }
                Text {
                    id: ageText
                    objectName: "rowAge"
                    visible: projectRow.row.ageKind !== "shimmer"
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: projectRow.row.age || ""
                    textFormat: Text.PlainText
                    color: projectRow.row.ageKind === "noCommits" ? Theme.colors.fg3 : Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                    HoverHandler { id: ageHover }
                    ToolTip.visible: ageHover.hovered && (projectRow.row.ageHelp || "") !== ""
                    ToolTip.text: projectRow.row.ageHelp || ""
                    ToolTip.delay: 600
                }
            }
            Text {
                objectName: "rowTotal"
                Layout.preferredWidth: 64
                horizontalAlignment: Text.AlignRight
                text: projectRow.row.total || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
                readonly property string help: projectRow.row.totalHelp || ""
                HoverHandler { id: totalHover }
                ToolTip.visible: totalHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Item {
                objectName: "buildCell"
                Layout.preferredWidth: 132
                implicitHeight: buildText.implicitHeight
                ShimmerBlock {
                    objectName: "buildShimmer"
                    visible: projectRow.row.phase === "sizing"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 90
                    height: 10
                    cornerRadius: 4
                }
                Row {
                    visible: projectRow.row.phase !== "sizing"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    StackedTrack {
                        id: bar
                        objectName: "buildBar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 6
                        cornerRadius: 3
                        gap: 0
                        trackColor: Theme.colors.fill
                        brighten: false
                        scale: projectRow.row.barScale || 1
                        segments: [{ id: "build", value: projectRow.row.barValue || 0, color: Theme.colors.catDev,
                                     opacity: projectRow.row.barOpacity || 0.4 }]
                        readonly property string help: projectRow.row.barHelp || ""
                        HoverHandler { id: barHover }
                        ToolTip.visible: barHover.hovered
                        ToolTip.text: help
                        ToolTip.delay: 600
                    }
                    Text {
                        id: buildText
                        objectName: "rowBuild"
                        width: Math.max(70, implicitWidth)
                        horizontalAlignment: Text.AlignRight
                        text: projectRow.row.build || ""
                        textFormat: Text.PlainText
                        color: projectRow.selectable ? Theme.colors.fg : Theme.colors.fg3
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
                        font.weight: Font.DemiBold
                    }
                }
            }
            DetailsArrow {
                id: arrow
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                isExpanded: projectRow.isExpanded
                onClicked: projectRow.expand()
            }
        }
    }
    Loader {
        id: detailsHolder
        objectName: "rowDetails"
        x: 40
        y: line.height
        width: projectRow.width - 52
        // Made when the row opens and dropped once faded out after it closes.
        active: projectRow.isExpanded || opacity > 0
        visible: active
        opacity: projectRow.isExpanded ? 1 : 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }
        sourceComponent: ProjectDetailsPanel {
            // The project row, the loader's parent (none once unloaded): the
            // panel is made apart from its ids.
            readonly property ProjectRow projectRow: parent ? parent.parent as ProjectRow : null
            row: projectRow ? projectRow.row : ({})
            appState: projectRow ? projectRow.appState : null
        }
    }

    // The pills under the name: a shimmer until git has answered, then the
    // git labels, the in-use pill and the build-folder pill.
    component ProjectPills: WrapLayout {
        id: pillFlow
        property bool gitPending: false
        property var shown: []  // untyped: a JavaScript array
        spacing: 5
        lineSpacing: 5
        ShimmerBlock {
            objectName: "pillShimmer"
            visible: pillFlow.gitPending
            width: 52
            height: 16
            cornerRadius: 8
        }
        Repeater {
            model: pillFlow.shown
            delegate: Pill {
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "projectPill"
                text: modelData.text
                tone: modelData.tone
                systemImage: modelData.symbol
                readonly property string help: modelData.help
                HoverHandler { id: pillHover }
                ToolTip.visible: pillHover.hovered && help !== ""
                ToolTip.text: help
                ToolTip.delay: 600
            }
        }
    }
}

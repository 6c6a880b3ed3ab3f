// The range's buckets that hold bytes, newest first: each row with its label
// (in the accent colour when it is exactly the selected range), its size, a
// bar of its bytes by category scaled to the largest row, its top folder and
// its file count. A row opens to its top three folders and its categories,
// with "Show only this day" unless it is the selected one. Ten rows show
// until "Show all" is pressed. Rows keep their open state by bucket start,
// also when the range narrows and widens again. Each row's sparkles button
// and its menu's "Explain with AI" open that bucket's explanation, one at a
// time; a top folder line carries the folder buttons and menu.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Column {
    id: card
    property var rows: []  // untyped: a JavaScript array
    // Title, info, count, scale and the noun's texts (the page model's dayList).
    property var texts: ({})  // untyped: a JavaScript object
    // Bucket starts (seconds) shown open when the card first shows.
    property var initiallyExpanded: []  // untyped: a JavaScript array
    signal select(real start)
    signal investigate(string path)
    spacing: 0
    // The start of the one bucket whose explanation is open; null for none.
    property var explaining: null  // untyped: the start of the day explained, or null for none
    property VelmoraAppState appState

    property var expanded: ({})  // untyped: a JavaScript object
    property bool showAll: false
    property bool seeded: false
    readonly property int visibleCount: showAll || rows.length <= 10 ? rows.length : 10

    function isExpanded(start) { return expanded[start] === true }
    function toggle(start) {
        const next = Object.assign({}, expanded)
        if (next[start] === true) delete next[start]
        else next[start] = true
        expanded = next
    }
    Component.onCompleted: {
        if (seeded) return
        seeded = true
        const first = {}
        for (const start of initiallyExpanded) first[start] = true
        expanded = first
    }

    CardHeader {
        objectName: "dayListHeader"
        title: card.texts.title || ""
        info: card.texts.info || ""
        Pill { objectName: "dayListCount"; visible: (card.texts.count || "") !== ""; tone: "grey"; text: card.texts.count || "" }
    }
    Text {
        objectName: "dayListEmpty"
        visible: card.rows.length === 0
        text: qsTr("Nothing arrived in this range.")
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
    Repeater {
        model: card.rows.slice(0, card.visibleCount)
        Column {
            id: entry
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            objectName: "dayRow"
            readonly property var row: modelData  // untyped: a JavaScript object
            readonly property bool open: card.isExpanded(row.start)
            readonly property bool selected: row.selected === true
            width: card.width
            Hairline { visible: entry.index > 0; width: parent.width }
            Item {
                objectName: "dayRowButton"
                width: parent.width
                height: 36
                Accessible.role: Accessible.Button
                Accessible.name: entry.row.label
                Accessible.selected: entry.selected
                Accessible.description: entry.open ? qsTr("Collapses the row") : qsTr("Expands the row")
                Accessible.onPressAction: card.toggle(entry.row.start)
                HoverTint { anchors.fill: parent; radius: 7 }
                Rectangle {
                    objectName: "daySelection"
                    anchors.fill: parent
                    radius: 7
                    color: entry.selected ? Qt.rgba(Theme.colors.accentSoft.r, Theme.colors.accentSoft.g,
                                                    Theme.colors.accentSoft.b, Theme.colors.accentSoft.a * 0.5)
                                          : "transparent"
                }
                Row {
                    x: 4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Item {
                        width: 24; height: 24
                        Image {
                            anchors.centerIn: parent
                            source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                            sourceSize.width: 9
                            sourceSize.height: 9
                            rotation: entry.open ? 90 : 0
                        }
                    }
                    Text {
                        objectName: "dayLabel"
                        width: 118
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.row.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: entry.selected ? Theme.colors.accentText : Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                    }
                    Text {
                        width: 78
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: entry.row.bytes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    StackedTrack {
                        objectName: "dayTrack"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(100, card.width - 4 - 24 - 118 - 78 - 150 - 92 - 24 - 7 * 12 - 4)
                        height: 8
                        segments: entry.row.segments
                        scale: Math.max(1, card.texts.scale || 1)
                        cornerRadius: 4
                        gap: 1
                        trackColor: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, Theme.colors.fill.a * 0.5)
                    }
                    Text {
                        width: 150
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.row.topFolder
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 12
                    }
                    Item {
                        width: 92; height: files.height
                        anchors.verticalCenter: parent.verticalCenter
                        Pill { id: files; anchors.right: parent.right; tone: "grey"; text: entry.row.files }
                    }
                    ExplainPeriodButton {
                        objectName: "dayExplain"
                        anchors.verticalCenter: parent.verticalCenter
                        title: entry.row.label
                        subject: entry.row.explainSubject
                        appState: card.appState
                        presented: card.explaining === entry.row.start
                        onPresentRequested: card.explaining = entry.row.start
                        onDismissed: if (card.explaining === entry.row.start) card.explaining = null
                    }
                }
                TapHandler { onTapped: card.toggle(entry.row.start) }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (point) => rowMenu.popupAt(entry, point.position)
                }
                PointerMenu {
                    id: rowMenu
                    objectName: "dayRowMenu"
                    ClosureMenuItem {
                        text: entry.open ? qsTr("Hide Details") : qsTr("Show Details")
                        handler: () => card.toggle(entry.row.start)
                    }
                    ClosureMenuItem {
                        objectName: "showOnlyItem"
                        text: card.texts.showOnlyMenu || ""
                        enabled: !entry.selected
                        handler: () => card.select(entry.row.start)
                    }
                    ClosureMenuItem {
                        text: qsTr("Explain with AI")
                        handler: () => { card.explaining = entry.row.start }
                    }
                }
                HoverHandler { id: rowHover }
                ToolTip.visible: rowHover.hovered
                ToolTip.text: entry.open ? qsTr("Hide details") : qsTr("Show top folders and categories")
                ToolTip.delay: 600
            }
            Column {
                objectName: "dayDetails"
                visible: entry.open
                x: 40
                width: parent.width - 44
                topPadding: 8
                bottomPadding: 8
                spacing: 10
                Row {
                    width: parent.width
                    spacing: 24
                    Column {
                        id: foldersColumn
                        width: parent.width - 230 - 24
                        spacing: 4
                        Eyebrow {
                            objectName: "foldersHeading"
                            caption: qsTr("Top folders")
                            color: Theme.colors.fg3
                        }
                        Repeater {
                            model: entry.row.folders
                            Item {
                                id: itemDelegate
                                required property var modelData  // untyped: a row of a JavaScript array model
                                objectName: "dayFolder"
                                width: foldersColumn.width
                                height: 22
                                Image {
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: SymbolImage.source("folder", Theme.colors.fg3)
                                    sourceSize.width: 10
                                    sourceSize.height: 10
                                }
                                Text {
                                    x: 18
                                    width: parent.width - 18 - 80 - folderButtons.width - 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: itemDelegate.modelData.short
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                    ToolTip.visible: folderHover.hovered
                                    ToolTip.text: Format.name(itemDelegate.modelData.path)
                                    HoverHandler { id: folderHover }
                                }
                                Text {
                                    anchors.right: folderButtons.left
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: itemDelegate.modelData.bytes
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                }
                                FolderRowButtons {
                                    id: folderButtons
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    path: itemDelegate.modelData.path
                                    appState: card.appState
                                    onInvestigate: card.investigate(itemDelegate.modelData.path)
                                }
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: (point) => folderMenu.openFor(modelData.path, parent, point.position)
                                }
                            }
                        }
                    }
                    Column {
                        id: categoriesColumn
                        width: 230
                        spacing: 4
                        Eyebrow {
                            objectName: "categoriesHeading"
                            caption: qsTr("Categories")
                            color: Theme.colors.fg3
                        }
                        Repeater {
                            model: entry.row.categories
                            Item {
                                id: itemDelegate2
                                required property var modelData  // untyped: a row of a JavaScript array model
                                width: categoriesColumn.width
                                height: 24
                                Swatch { anchors.verticalCenter: parent.verticalCenter; size: 8; color: itemDelegate2.modelData.color }
                                Text {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: itemDelegate2.modelData.name
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 12
                                }
                                Text {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: itemDelegate2.modelData.bytes
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg2
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                }
                SecondaryButton {
                    objectName: "showOnlyButton"
                    visible: !entry.selected
                    buttonHeight: 24
                    sidePadding: 9
                    symbol: "scope"
                    text: card.texts.showOnly || ""
                    ToolTip.visible: hovering
                    ToolTip.text: card.texts.narrowHelp || ""
                    ToolTip.delay: 600
                    onClicked: card.select(entry.row.start)
                }
            }
        }
    }
    Item {
        visible: card.rows.length > 10
        width: card.width
        height: visible ? showAllText.height + 10 : 0
        Text {
            id: showAllText
            objectName: "showAllButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: card.showAll ? qsTr("Show fewer") : qsTr("Show all %1").arg(card.rows.length)
            textFormat: Text.PlainText
            color: Theme.colors.accentText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: card.showAll = !card.showAll
            TapHandler { onTapped: card.showAll = !card.showAll }
        }
    }

    FolderRowMenu {
        id: folderMenu
        onInvestigate: (path) => card.investigate(path)
    }
}

// The tray panel's today section: the change of used space over the last
// 24 hours (or the shorter span sampled, as the heading says), its sparkline, the forecast line, the last growth or low-space
// event and the watch rule over its limit. A pure view of the panel's value;
// the event and rule rows hand their id and source to the panel's actions.
// A low-space event the disk section already warns about is left out.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Column {
    id: section
    // The panel's value (MenuBarPanelData).
    property var panelData: null  // untyped: a JavaScript object from the panel host, or null
    signal openEvent(var eventId)
    signal reviewRule(string source)

    readonly property var event: panelData && panelData.event ? panelData.event : null  // untyped: a JavaScript object, or null
    readonly property bool eventIsGrowth: panelData ? panelData.eventIsGrowth : true
    readonly property bool eventHidden: event !== null && event.isWarning && !eventIsGrowth
                                        && panelData.lowFreeWarning !== undefined && panelData.lowFreeWarning !== null
    readonly property bool hasDelta: !!panelData && panelData.dayDelta !== undefined && panelData.dayDelta !== null
    readonly property bool hasRule: !!panelData && typeof panelData.ruleLine === "string"
                                    && typeof panelData.ruleSource === "string"
    readonly property color eventInk: event === null || !event.isWarning ? Theme.colors.fg2
                                      : eventIsGrowth ? Theme.colors.warnText : Theme.colors.dangerText

    spacing: 8

    Item {
        width: section.width
        height: Math.max(heading.implicitHeight, delta.implicitHeight)
        Text {
            id: heading
            objectName: "dayHeading"
            // The span the change covers, as the panel's value names it.
            text: section.panelData && section.panelData.dayHeading ? section.panelData.dayHeading : qsTr("Last 24 h")
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Text {
            id: delta
            objectName: "dayDeltaText"
            anchors.right: parent.right
            anchors.baseline: heading.baseline
            visible: section.hasDelta
            text: section.hasDelta ? section.panelData.dayDeltaText : ""
            textFormat: Text.PlainText
            color: section.hasDelta && section.panelData.dayDelta <= 0 ? Theme.colors.okText : Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    Text {
        objectName: "sparkPlaceholder"
        visible: !spark.visible
        width: section.width
        text: qsTr("Builds as Velmora samples your disk")
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
    Sparkline {
        id: spark
        objectName: "sparkline"
        visible: !!section.panelData && section.panelData.daySeries.length >= 2
        width: section.width
        height: 26
        values: section.panelData ? section.panelData.daySeries : []
        color: Theme.colors.accentB
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Used space over the last 24 hours")
    }

    Row {
        id: forecastRow
        objectName: "forecastRow"
        visible: !!section.panelData && typeof section.panelData.forecastLine === "string"
        width: section.width
        spacing: 6
        readonly property string tip: qsTr("An estimate from the last two weeks of growth")
        HoverHandler { id: forecastHover }
        ToolTip.visible: forecastHover.hovered && !Motion.frozen
        ToolTip.text: tip
        ToolTip.delay: 600
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 10; sourceSize.height: 10
            source: SymbolImage.source("chart.line.uptrend.xyaxis", Theme.colors.fg2)
        }
        Text {
            objectName: "forecastText"
            anchors.verticalCenter: parent.verticalCenter
            width: section.width - 16
            text: forecastRow.visible ? section.panelData.forecastLine : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }

    TodayRowButton {
        objectName: "eventRow"
        visible: section.event !== null && !section.eventHidden
        width: section.width
        symbol: section.eventIsGrowth ? "arrow.up.right" : "exclamationmark.triangle"
        text: section.event !== null ? section.event.text : ""
        ink: section.eventInk
        fill: section.event === null || !section.event.isWarning ? Theme.colors.fill
              : section.eventIsGrowth ? Theme.colors.warn : Theme.colors.danger
        fillOpacity: section.event === null || !section.event.isWarning ? 0.5 : 0.1
        tip: qsTr("Open in Time Range")
        onClicked: section.openEvent(section.panelData.eventId === undefined ? null : section.panelData.eventId)
    }

    TodayRowButton {
        objectName: "ruleRow"
        visible: section.hasRule
        width: section.width
        symbol: "bell.badge"
        text: section.hasRule ? section.panelData.ruleLine : ""
        ink: Theme.colors.warnText
        fill: Theme.colors.warn
        fillOpacity: 0.1
        tip: qsTr("Review & reclaim")
        onClicked: section.reviewRule(section.panelData.ruleSource)
    }
}

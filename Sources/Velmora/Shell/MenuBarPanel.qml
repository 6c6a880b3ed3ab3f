// The tray panel over its host: the today section, inset 14 by 12, handing
// the event and the rule to the host's actions. Nothing shows without a host.
import QtQuick
import Velmora

Item {
    id: panel
    // The panel host (MenuBarPanelHost): `data`, `live` and the actions.
    property QtObject host: null
    readonly property var panelData: host ? host.data : null

    implicitWidth: 320
    implicitHeight: host ? today.implicitHeight + 24 : 0

    TodaySection {
        id: today
        objectName: "todaySection"
        visible: !!panel.host
        x: 14
        y: 12
        width: panel.width - 28
        panelData: panel.panelData
        onOpenEvent: function(eventId) { panel.host.openEvent(eventId) }
        onReviewRule: function(source) { panel.host.reviewRule(source) }
    }
}

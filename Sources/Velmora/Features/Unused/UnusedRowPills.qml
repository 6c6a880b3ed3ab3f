// The pills under an entry row's title, wrapped 5 apart: each a protection
// pill, an agent badge or a plain pill (with its symbol, opacity and help),
// as UnusedRowPillList made them.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

WrapLayout {
    id: pills
    // [{kind, ...}] from the row's model
    property var shown: []  // untyped: a JavaScript array
    spacing: 5
    lineSpacing: 5

    Repeater {
        model: pills.shown
        delegate: Loader {
            required property var modelData  // untyped: a row of a JavaScript array model
            sourceComponent: modelData.kind === "protection" ? protectionPill
                             : modelData.kind === "agent" ? agentBadge : plainPill
            onLoaded: item.shownPill = modelData
        }
    }
    Component {
        id: protectionPill
        ProtectionPill {
            property var shownPill: ({})  // untyped: a JavaScript object
            rowState: shownPill.rowState || null
        }
    }
    Component {
        id: agentBadge
        AgentBadge {
            property var shownPill: ({})  // untyped: a JavaScript object
            agent: shownPill.agent || "manual"
        }
    }
    Component {
        id: plainPill
        UnusedSignalPill {
            property var shownPill: ({})  // untyped: a JavaScript object
            objectName: "rowPill"
            signal: shownPill
        }
    }
}

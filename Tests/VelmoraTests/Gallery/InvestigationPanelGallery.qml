// The folder investigation panel for the gallery: loaded with a key summary
// and its details open, a summary running, a partial pass, a failed read,
// a folder not in the scan, and loading.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Investigation
import VelmoraFakes

Window {
    id: window
    width: 1340
    height: 1060
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AnswerWorld { id: world }

    component Sample: Rectangle {
        property string sample: ""
        property bool detailsOpen: false
        width: 420
        color: Theme.colors.elevated
        radius: 10
        InvestigateFolderPanel {
            id: panel
            anchors.fill: parent
            anchors.margins: 16
            shown: false
            path: "/home/user/Videos"
            backShown: true
            drillable: true
            Component.onCompleted: {
                if (parent.sample !== "loading") world.investigationSample(panel.model, parent.sample)
                if (parent.detailsOpen) panel.openDetails()
            }
        }
    }

    Row {
        x: 20
        y: 20
        spacing: 20
        Sample { sample: "loaded"; detailsOpen: true; height: 1020 }
        Column {
            spacing: 20
            Sample { sample: "summarizing"; height: 600 }
            Sample { sample: "failed"; height: 130 }
            Sample { sample: "notIndexed"; height: 110 }
            Sample { sample: "loading"; height: 120 }
        }
        Sample { sample: "partial"; height: 680 }
    }
}

// The running-reclaim pill of the toolbar: while a cleanup runs with its
// sheet closed, the loader and "Reclaiming …"; after a run the user has not
// looked at, its result. A click reopens that session's sheet. It scales in
// from 0.92 with a fade (a plain fade with reduce motion) and leaves its
// slot empty when there is nothing to show.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim

Item {
    id: slot
    required property VelmoraAppState appState
    readonly property alias model: pillModel

    ReclaimActivityPillModel { id: pillModel; appState: slot.appState }
    // Only its curve is used.
    NumberAnimation { id: fade; easing.type: Easing.InOutQuad }

    implicitWidth: pillModel.shown ? button.implicitWidth : 0
    implicitHeight: 30
    visible: pillModel.shown || button.opacity > 0

    ToolbarPlateButton {
        id: button
        objectName: "reclaimPill"
        anchors.verticalCenter: parent.verticalCenter
        opacity: pillModel.shown ? 1 : 0
        scale: pillModel.shown || Motion.reduceMotion ? 1 : 0.92
        // A spring, or an ease-in-out of 0.2 s with reduce motion.
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.reduceMotion ? 200 : Spring.pillMs
                easing: Motion.reduceMotion ? fade.easing : Spring.pill
            }
        }
        Behavior on scale {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Spring.pillMs; easing: Spring.pill }
        }
        Accessible.name: pillModel.label
        ToolTip.visible: hovering && pillModel.help !== ""
        ToolTip.text: pillModel.help
        ToolTip.delay: 600
        onClicked: pillModel.open()

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            LedgerLoader {
                visible: pillModel.working
                anchors.verticalCenter: parent.verticalCenter
                size: "inline"
                label: pillModel.label
            }
            Image {
                objectName: "reclaimResultSymbol"
                visible: !pillModel.working && pillModel.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 13; sourceSize.height: 13
                source: pillModel.symbol === "" ? ""
                    : SymbolImage.source(pillModel.symbol, pillModel.color)
            }
            Text {
                objectName: "reclaimLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: pillModel.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
}

// The sidebar's update row: the update banner in its short form, which
// installs through the updater. It eases in from below and out again over
// 0.25 s when the phase brings or takes the banner; with reduced motion it
// comes and goes at once.
import QtQuick
import Velmora.Design
import Velmora.Services

Item {
    id: row
    property UpdaterController updater: UpdaterController
    readonly property bool shown: banner.shown
    readonly property alias banner: banner
    // 1 while shown; eased unless motion is reduced.
    property real presence: shown ? 1 : 0
    Behavior on presence {
        objectName: "presenceBehavior"
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }

    visible: presence > 0
    implicitHeight: banner.implicitHeight * presence
    clip: true

    UpdateBanner {
        id: banner
        objectName: "updateBanner"
        width: row.width
        y: (1 - row.presence) * 12
        opacity: row.presence
        phase: row.updater.phase
        version: row.updater.version
        isShort: true
        onInstall: row.updater.installUpdate()
    }
}

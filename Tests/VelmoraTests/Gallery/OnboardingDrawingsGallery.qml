// The welcome guide's drawings on their stages at pinned times, for
// scripts/screenshots.sh: `scene` is "access-<time>", "access-granted-<time>",
// "first-scan-<time>" or "first-scan-scanning-<time>", a time of "end" being
// the settled frame.
import QtQuick
import QtQuick.Window
import Velmora

Window {
    id: window
    width: 700
    height: 280
    color: Theme.colors.elevated
    property string scene: "access-0"
    readonly property var parts: scene.split("-")
    readonly property string last: parts[parts.length - 1]

    Component.onCompleted: IllustrationTime.pinned = last === "end" ? Infinity : Number(last)
    Component.onDestruction: IllustrationTime.unpin()

    IllustrationStage {
        x: 20
        y: 20
        width: 656
        height: window.scene.startsWith("access") ? 232 : 240
        backdrop: Theme.colors.elevated
        Loader {
            anchors.fill: parent
            sourceComponent: window.scene.startsWith("access") ? access : firstScan
        }
    }
    Component { id: access; FullDiskAccessIllustration { granted: window.scene.startsWith("access-granted") } }
    Component { id: firstScan; FirstScanIllustration { scanning: window.scene.startsWith("first-scan-scanning") } }
}

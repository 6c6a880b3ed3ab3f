// The welcome guide's drawings on their stages at pinned times, for
// scripts/screenshots.sh: `scene` is "access-<time>", "access-granted-<time>",
// "first-scan-<time>", "first-scan-scanning-<time>" or "welcome-<time>", a
// time of "end" being the settled frame; "welcome-<feature>-<time>" plays a
// vignette at that feature time over the settled map; "tour-waiting",
// "tour-<feature>-half" (its ring half full) and "tour-reduced" show the
// welcome tour's frame over the settled drawing.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Onboarding

Window {
    id: window
    width: tour ? 900 : 700
    height: tour ? 340 : 280
    color: Theme.colors.elevated
    property string scene: "access-0"
    readonly property var parts: scene.split("-")
    readonly property string last: parts[parts.length - 1]
    readonly property int feature: ["preview", "trash", "local"].indexOf(parts.length > 2 ? parts[1] : "")
    readonly property bool vignette: scene.startsWith("welcome") && feature >= 0
    readonly property bool tour: scene.startsWith("tour")

    Component.onCompleted: IllustrationTime.pinned = last === "end" || vignette || tour ? Infinity : Number(last)
    Component.onDestruction: IllustrationTime.unpin()

    WelcomeHeroContent {
        visible: window.tour
        x: 20
        y: 25
        width: 860
        height: 290
        active: Math.max(0, window.feature)
        progress: window.last === "half" ? 0.5 : window.last === "reduced" ? 1 : 0
        featureTime: window.last === "half" ? 1.75 : NaN
        texts: function (feature) {
            return [{ title: "Preview first", line: "Sizes shown first", detail: "" },
                    { title: "Trash, with undo", line: "Undo any reclaim", detail: "" },
                    { title: "Stays on this computer", line: "Nothing is uploaded", detail: "" }][feature]
        }
    }

    IllustrationStage {
        visible: !window.tour
        x: 20
        y: 20
        width: 656
        height: window.scene.startsWith("access") ? 232 : 240
        backdrop: Theme.colors.elevated
        Loader {
            anchors.fill: parent
            sourceComponent: window.scene.startsWith("access") ? access
                           : window.scene.startsWith("welcome") ? welcome : firstScan
        }
    }
    Component { id: access; FullDiskAccessIllustration { granted: window.scene.startsWith("access-granted") } }
    Component {
        id: welcome
        WelcomeIllustration {
            feature: window.feature
            featureTime: window.vignette ? Number(window.last) : 0
        }
    }
    Component { id: firstScan; FirstScanIllustration { scanning: window.scene.startsWith("first-scan-scanning") } }
}

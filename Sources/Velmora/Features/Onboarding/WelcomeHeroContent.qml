// The welcome tour's frame: the welcome drawing on its stage (290 high)
// playing `active` at `featureTime` (NaN: no feature, at 0), and the column
// of the three feature items (214 wide), the active one with its ring at
// `progress`. A click on an item emits `select` with its feature; the
// pointer entering and leaving the column emits `hover`.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: hero
    property int active: 0
    property real progress: 0
    property real featureTime: NaN
    signal select(int feature)
    signal hover(bool hovering)
    // A feature's texts: "title", "line" and "detail".
    property var texts: function (feature) { return { title: "", line: "", detail: "" } }  // untyped: a JavaScript function
    implicitHeight: 290

    IllustrationStage {
        objectName: "tourStage"
        width: hero.width - column.width - 12
        height: 290
        anchors.verticalCenter: parent.verticalCenter
        WelcomeIllustration {
            objectName: "tourIllustration"
            feature: isNaN(hero.featureTime) ? -1 : hero.active
            featureTime: isNaN(hero.featureTime) ? 0 : hero.featureTime
        }
    }

    Column {
        id: column
        objectName: "tourColumn"
        x: hero.width - width
        width: 214
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Repeater {
            model: 3
            WelcomeTourItem {
                required property int index
                objectName: "tourItem" + index
                width: 214
                feature: index
                isActive: index === hero.active
                progress: isActive ? hero.progress : 0
                texts: hero.texts.call(hero, index)
                action: function () { hero.select(index) }
            }
        }
        HoverHandler {
            objectName: "columnHover"
            onHoveredChanged: hero.hover(hovered)
        }
    }
}

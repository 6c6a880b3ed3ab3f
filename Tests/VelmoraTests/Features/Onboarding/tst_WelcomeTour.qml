// The welcome page's tour views: the pointer over the column and clicks on
// items reach the tour; the active item's plate, border and label against
// the others'; each item's tooltip is its feature's detail; the feature
// texts of both word tables fit their items uncut; the ring follows the
// played time; the drawing shows a feature only once the tour plays.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Onboarding
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 400

    Component { id: tourComponent; WelcomeTour { width: 820; height: 290 } }
    Component { id: worldComponent; OnboardingWorld {} }
    Component {
        id: heroComponent
        WelcomeHeroContent {
            width: 820
            height: 290
            texts: function (feature) {
                return { title: "Title " + feature, line: "Line " + feature, detail: "Detail " + feature }
            }
        }
    }

    TestCase {
        name: "WelcomeTour"
        when: windowShown

        function init() {
            Motion.freeze(100)
            Motion.reduceMotion = false
        }
        function cleanup() {
            IllustrationTime.unpin()
            Motion.resume()
        }

        function test_thePointerAndClicksReachTheTour() {
            const world = createTemporaryObject(worldComponent, root)
            const tour = world.tour
            const view = createTemporaryObject(tourComponent, root, { tour: tour })
            // No feature until the tour plays; showing the view starts it after its delay.
            compare(findChild(view, "tourIllustration").feature, -1)
            verify(!tour.started)
            world.advanceTour(2800)
            verify(tour.started)
            const item = findChild(view, "tourItem2")
            waitForItemPolished(findChild(view, "tourColumn"))
            mouseMove(item, 20, 20)
            tryVerify(function () { return tour.hovering })
            mouseClick(item)
            compare(tour.active, 2)
            verify(tour.playingClick)
            compare(findChild(view, "tourItem2").isActive, true)
            // The active item's ring follows the tour's played time on the motion clock.
            Motion.freeze(world.tourSeconds() + 0.875)
            fuzzyCompare(findChild(view, "tourItem2").progress, 0.25, 1e-9)
            compare(findChild(view, "tourItem0").progress, 0)
            compare(findChild(view, "tourIllustration").feature, 2)
            mouseMove(root, 5, 395)
            tryVerify(function () { return !tour.hovering })
            // The view goes before the world that owns its tour.
            view.destroy()
        }

        function test_theActiveItemAgainstTheOthers() {
            const hero = createTemporaryObject(heroComponent, root, { active: 1 })
            for (let i = 0; i < 3; ++i) {
                const item = findChild(hero, "tourItem" + i)
                const plate = findChild(item, "plate")
                const active = i === 1
                if (active) {
                    fuzzyCompare(plate.color.a, Theme.colors.accentSoft.a * 0.45, 0.01)
                    compare(Qt.colorEqual(plate.border.color, Theme.colors.lineStrong), true)
                } else {
                    compare(plate.color.a, 0)
                    compare(Qt.colorEqual(plate.border.color, Theme.colors.line), true)
                }
                tryCompare(findChild(item, "label"), "opacity", active ? 1 : 0.6)
                compare(item.help, "Detail " + i)
                compare(item.Accessible.name, "Title " + i)
            }
        }

        function test_theFeatureTextsFitUncut_data() {
            return [{ tag: "this computer's words", mac: false }, { tag: "macOS words", mac: true }]
        }
        function test_theFeatureTextsFitUncut(data) {
            const world = createTemporaryObject(worldComponent, root)
            if (data.mac) world.useMacWords()
            const hero = createTemporaryObject(heroComponent, root, {
                texts: function (feature) { return world.controller.featureTexts(feature) } })
            for (let i = 0; i < 3; ++i) {
                const item = findChild(hero, "tourItem" + i)
                for (const name of ["itemTitle", "itemLine"]) {
                    const text = findChild(item, name)
                    verify(text.text !== "", name)
                    verify(!text.truncated, text.text)
                    verify(text.contentWidth <= text.width, text.text)
                }
            }
            compare(findChild(findChild(hero, "tourItem2"), "itemTitle").text,
                    data.mac ? "Stays on this Mac" : "Stays on this computer")
        }

        function test_theRingFollowsThePlayedTime_data() {
            return [
                { tag: "empty", progress: 0, ring: 0 },
                { tag: "half", progress: 0.5, ring: 0.5 },
                { tag: "full", progress: 1, ring: 1 },
                { tag: "past the end", progress: 1.4, ring: 1 },
            ]
        }
        function test_theRingFollowsThePlayedTime(data) {
            const hero = createTemporaryObject(heroComponent, root, { active: 2, progress: data.progress })
            compare(findChild(findChild(hero, "tourItem2"), "timerRing").progress, data.ring)
            compare(findChild(findChild(hero, "tourItem0"), "timerRing").progress, 0)
        }

        function test_theDrawingPlaysTheActiveFeature() {
            IllustrationTime.pinned = Infinity
            const hero = createTemporaryObject(heroComponent, root, { active: 1, featureTime: NaN })
            const drawing = findChild(hero, "tourIllustration")
            compare(drawing.feature, -1)
            compare(drawing.featureTime, 0)
            hero.featureTime = 1.2
            compare(drawing.feature, 1)
            compare(drawing.featureTime, 1.2)
            compare(findChild(drawing, "block10").z, 1)
        }
    }
}

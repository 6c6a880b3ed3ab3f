// The welcome drawing on the frozen motion clock: the intro runs once and
// rests on the settled map; reduce motion and a pin go through the kit's
// clock; each feature brings its own layers (and a raw value that names no
// feature none); the vignettes follow the feature time the tour hands over.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: root
    width: 700
    height: 300

    Component { id: welcomeComponent; Item { width: 656; height: 232; WelcomeIllustration {} } }

    TestCase {
        name: "WelcomeIllustration"
        when: windowShown

        function init() {
            Motion.freeze(500)
            Motion.reduceMotion = false
        }
        function cleanup() {
            IllustrationTime.unpin()
            Motion.reduceMotion = false
            Motion.resume()
        }

        function drawing(properties) {
            const holder = createTemporaryObject(welcomeComponent, root)
            const illustration = holder.children[0]
            for (const key in properties) illustration[key] = properties[key]
            return illustration
        }
        function centre(item) { return Qt.point(item.x + item.width / 2, item.y + item.height / 2) }
        function near(item, x, y) {
            fuzzyCompare(item.x + item.width / 2, x, 1e-9)
            fuzzyCompare(item.y + item.height / 2, y, 1e-9)
        }

        function test_theIntroRunsOnceAndRests() {
            const welcome = drawing({})
            const block0 = findChild(welcome, "block0")
            compare(welcome.time, 0)
            compare(centre(block0), Qt.point(146, 124))
            compare(block0.opacity, 0)
            fuzzyCompare(block0.rotation, -9, 1e-9)
            Motion.advance(1.4)
            compare(welcome.time, 1.4)
            Motion.advance(1.6)
            compare(welcome.time, Infinity)
            compare(centre(block0), Qt.point(112, 74))
            compare(block0.scale, 1)
            compare(block0.rotation, 0)
            const grey = findChild(welcome, "block6")
            compare(centre(grey), Qt.point(60 + 129, 24 + 86 - 3))
            fuzzyCompare(findChild(grey, "outline").opacity, 0.7, 1e-9)
            compare(findChild(welcome, "ledgerBar").fill, 1)
            compare(findChild(welcome, "featureOverlay").item, null)
        }

        function test_reduceMotionAndAPin() {
            Motion.reduceMotion = true
            const still = drawing({})
            compare(still.time, Infinity)
            compare(centre(findChild(still, "block0")), Qt.point(112, 74))
            Motion.advance(5)
            compare(still.time, Infinity)
            IllustrationTime.pinned = 0
            compare(still.time, 0)
            compare(findChild(still, "block0").opacity, 0)
            compare(findChild(still, "ledgerBar").fill, 0)
        }

        function test_eachFeatureBringsItsLayers_data() {
            return [
                { tag: "none", feature: -1, overlay: "", boundary: false, slot: false },
                { tag: "preview", feature: 0, overlay: "previewOverlay", boundary: false, slot: false },
                { tag: "trash", feature: 1, overlay: "trashGlyph", boundary: false, slot: true },
                { tag: "local", feature: 2, overlay: "localVisitors", boundary: true, slot: false },
                { tag: "raw value 3", feature: 3, overlay: "", boundary: false, slot: false },
            ]
        }
        function test_eachFeatureBringsItsLayers(data) {
            IllustrationTime.pinned = Infinity
            const welcome = drawing({ feature: data.feature, featureTime: 1.5 })
            const overlay = findChild(welcome, "featureOverlay").item
            compare(overlay ? overlay.objectName : "", data.overlay)
            compare(findChild(welcome, "localBoundaryLoader").item !== null, data.boundary)
            compare(findChild(welcome, "trashSlot").visible, data.slot)
        }

        function test_theTrashTripTakesBlock10() {
            IllustrationTime.pinned = Infinity
            const welcome = drawing({ feature: 1, featureTime: 0.1 })
            const block = findChild(welcome, "block10")
            compare(block.z, 0)
            welcome.featureTime = 1.2
            compare(block.z, 1)
            near(block, 394, 174)
            fuzzyCompare(block.scale, 0.3, 1e-9)
            fuzzyCompare(block.opacity, 0, 1e-9)
            welcome.featureTime = 3
            compare(block.z, 1)
            near(block, 284, 173)
            compare(block.opacity, 1)
            const badge = findChild(welcome, "undoBadge")
            welcome.featureTime = 1.65 + 0.63 * 0.35
            verify(badge.scale > 1)
            compare(badge.opacity, 1)
        }

        function test_thePreviewLabelPopsWithItsCheck() {
            IllustrationTime.pinned = Infinity
            const welcome = drawing({ feature: 0, featureTime: 1.5 })
            const label = findChild(welcome, "previewLabel")
            compare(label.opacity, 0)
            welcome.featureTime = 1.55 + 0.63 * 0.4
            verify(label.scale > 1)
            compare(label.opacity, 1)
            welcome.featureTime = 1.8
            compare(findChild(welcome, "previewCheck").progress, 0)
            welcome.featureTime = 2.2
            compare(findChild(welcome, "previewCheck").progress, 1)
            compare(findChild(label, "checkMark").progress, 1)
        }
    }
}

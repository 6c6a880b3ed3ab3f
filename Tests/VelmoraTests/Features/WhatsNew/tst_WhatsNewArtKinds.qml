// A highlight's drawing by its kind: under reduce motion each kind shows one
// frame at its rest pose, each clock stops where its kind's does, each kind
// is one image with its sentence and nothing of its scene is listed to
// assistive tools, texts made while it runs included; a new drawing starts a new clock at 0; the
// generic mark's still frame is the loader's at 1.0 s, on the stage's axis
// above the ramp.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew
import VelmoraFakes

Item {
    id: root
    width: 600
    height: 300

    Component { id: artComponent; WhatsNewArt {} }
    Component { id: genericComponent; GenericArt {} }
    Component { id: loaderComponent; LedgerLoaderCanvas { size: "custom"; side: 112; reduceMotion: false } }
    // A drawing left as Qt Quick makes it: its texts are listed inside it.
    Component {
        id: plainDrawingComponent
        Item {
            Accessible.role: Accessible.Graphic
            Accessible.name: "A drawing."
            Item { Text { text: "42 GB" } }
        }
    }
    AccessibilityProbe { id: probe }

    TestCase {
        name: "WhatsNewArtKinds"
        when: windowShown

        function init() {
            Motion.freeze(100)
            Motion.reduceMotion = false
            WhatsNewMotion.whatsNewReduceMotion = false
        }
        function cleanup() {
            Motion.reduceMotion = false
            WhatsNewMotion.whatsNewReduceMotion = false
            IllustrationTime.unpin()
            Motion.resume()
        }

        function test_kinds_data() {
            return [
                { tag: "storage", objectName: "storageArt", rest: 3.2, stop: 21.2,
                  sentence: "A storage map fills in, and a magnifier opens Explain on a build cache." },
                { tag: "unused", objectName: "unusedArt", rest: 3.3, stop: 23.3,
                  sentence: "Unused items each get two checks, including a stale worktree." },
                { tag: "devcaches", objectName: "devCachesArt", rest: 2.6, stop: 22.6,
                  sentence: "Developer cache folders stack up and their sizes add up." },
                { tag: "reclaim", objectName: "reclaimArt", rest: 2.9, stop: 22.9,
                  sentence: "Items move to the Trash, then come back with undo." },
                { tag: "watch", objectName: "watchArt", rest: 2.9, stop: 22.9,
                  sentence: "A free space chart falls toward its floor while the tray icon fills." },
                { tag: "ai", objectName: "aiArt", rest: 3.0, stop: 23.0,
                  sentence: "An AI agent asks a question and Velmora answers with a small chart." },
                { tag: "support", objectName: "supportArt", rest: 2.9, stop: 22.9,
                  sentence: "A problem report is sent and checked off." },
                { tag: "generic", objectName: "genericArt", rest: 1.0, stop: 20.2, sentence: "The Velmora mark." },
            ]
        }
        function test_kinds(data) {
            Motion.reduceMotion = true
            const art = createTemporaryObject(artComponent, root, { art: data.tag })
            compare(art.width, 520)
            compare(art.height, 240)
            verify(art.scene !== null)
            compare(art.scene.objectName, data.objectName)
            fuzzyCompare(art.clock.time, data.rest, 1e-9)
            fuzzyCompare(art.scene.t, data.rest, 1e-9)
            Motion.advance(5)
            fuzzyCompare(art.scene.t, data.rest, 1e-9)
            fuzzyCompare(art.clock.stop, data.stop, 1e-9)
            compare(art.Accessible.role, Accessible.Graphic)
            compare(art.Accessible.name, data.sentence)
            // As a screen reader sees it: the one image, none of the scene's texts.
            probe.exposeTexts(art)
            compare(probe.descendants(art), [])
        }

        function test_theProbeListsTheTextsOfAnUnhiddenDrawing() {
            const drawing = createTemporaryObject(plainDrawingComponent, root)
            compare(probe.exposeTexts(drawing), 1)
            compare(probe.descendants(drawing), [probe.textRole() + ":42 GB"])
        }

        function test_aRunningDrawingKeepsTheTextsItMakesHidden_data() {
            return [{ tag: "ai" }, { tag: "unused" }, { tag: "watch" }, { tag: "devcaches" }, { tag: "reclaim" }]
        }
        function test_aRunningDrawingKeepsTheTextsItMakesHidden(data) {
            const art = createTemporaryObject(artComponent, root, { art: data.tag })
            let texts = 0
            for (let step = 0; step <= 12; ++step) {
                texts = Math.max(texts, probe.exposeTexts(art))
                compare(probe.descendants(art), [], "at " + step * 0.5 + " s")
                Motion.advance(0.5)
            }
            verify(texts > 0)
        }

        function test_theForcedFlagAlsoStillsIt() {
            WhatsNewMotion.whatsNewReduceMotion = true
            const art = createTemporaryObject(artComponent, root, { art: "generic" })
            compare(art.scene.t, 1.0)
        }

        function test_aNewDrawingStartsANewClockAtZero() {
            const first = createTemporaryObject(artComponent, root, { art: "ai" })
            Motion.advance(2)
            fuzzyCompare(first.scene.t, 2, 1e-9)
            const second = createTemporaryObject(artComponent, root, { art: "ai" })
            compare(second.scene.t, 0)
            Motion.advance(30)
            fuzzyCompare(first.scene.t, 23.0, 1e-9)
            fuzzyCompare(second.scene.t, 23.0, 1e-9)
            // A different kind on the same drawing reloads its scene with the new timing.
            second.art = "generic"
            compare(second.scene.objectName, "genericArt")
        }

        function test_anUnknownKindDrawsTheMark() {
            const art = createTemporaryObject(artComponent, root, { art: "fireworks" })
            compare(art.scene.objectName, "genericArt")
            compare(art.Accessible.name, "The Velmora mark.")
        }

        function test_theGenericStillFrameIsTheLoaderAtOneSecond() {
            const art = createTemporaryObject(genericComponent, root, { t: 1.0 })
            const reference = createTemporaryObject(loaderComponent, root, { time: 1.0 })
            const mark = findChild(art, "genericMark")
            for (let tile = 0; tile < 7; ++tile) {
                compare(mark.tileLit(tile), reference.tileLit(tile), "tile " + tile)
                compare(mark.tileOpacity(tile), reference.tileOpacity(tile), "tile " + tile)
            }
            // The loop repeats every 2.4 s by itself: t goes in unchanged.
            art.t = 3.4
            for (let tile = 0; tile < 7; ++tile) fuzzyCompare(mark.tileLit(tile), reference.tileLit(tile), 1e-9)
            art.t = 1.6
            reference.time = 1.6
            for (let tile = 0; tile < 7; ++tile) compare(mark.tileLit(tile), reference.tileLit(tile))
        }

        function test_theMarkAndTheRampShareTheAxis() {
            const art = createTemporaryObject(genericComponent, root, { t: 1.0 })
            const place = findChild(art, "genericMarkPlace")
            compare(place.width, 112)
            compare(place.height, 112)
            compare(place.x + place.width / 2, 260)
            compare(place.y + place.height / 2, 106)
            const ramp = findChild(art, "genericRamp")
            compare(ramp.x + ramp.width / 2, 260)
            compare(ramp.y + ramp.height / 2, 190)
            compare(ramp.width, 132)
            for (let i = 0; i < 5; ++i) {
                const capsule = findChild(art, "rampCapsule" + i)
                fuzzyCompare(capsule.width, 24.8, 1e-9)
                compare(capsule.height, 5)
                compare(capsule.color, IllustrationInk.tileColor(i, 1))
            }
            fuzzyCompare(findChild(art, "rampCapsule4").x + 24.8, 132, 1e-9)
        }
    }
}

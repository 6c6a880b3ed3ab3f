// The What's New drawings as QML scenes: each draws its frame (texts, the
// answer's bars, the totals) at its rest pose and shows an empty stage at the
// start of a loop; a scene inside the clock follows the clock's time; the
// card style and the icon tile lay out as asked.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: root
    width: 600
    height: 300

    Component { id: aiArt; AIArt {} }
    Component { id: storageArt; StorageArt {} }
    Component { id: devCachesArt; DevCachesArt {} }
    Component { id: reclaimArt; ReclaimArt {} }
    Component { id: supportArt; SupportArt {} }
    Component {
        id: clockedAI
        ArtClock {
            id: clock
            entrance: 0; period: 4; restLoop: 3
            AIArt { objectName: "clocked"; t: clock.time }
        }
    }
    Component { id: card; ArtCard { width: 100; height: 60; radius: 11; shadow: 0.5 } }
    Component { id: tile; ArtIconTile { symbol: "trash"; color: "#4A7DFF"; side: 44 } }

    TestCase {
        name: "WhatsNewArt"
        when: windowShown

        function init() { Motion.freeze(100) }
        function cleanup() {
            IllustrationTime.unpin()
            Motion.resume()
        }

        function texts(item) {
            const found = []
            const visit = function (node) {
                if (node.text !== undefined && typeof node.text === "string") found.push(node.text)
                for (let i = 0; i < node.children.length; ++i) visit(node.children[i])
            }
            visit(item)
            return found
        }

        function test_theAIAnswerAtRest() {
            const art = createTemporaryObject(aiArt, root, { t: 3 })
            compare(findChild(art, "questionText").text, "What is filling my disk?")
            compare(findChild(art, "questionCaret").opacity, 0)
            compare(findChild(art, "answerCard").opacity, 1)
            verify(!findChild(art, "aiPulse").visible)
            const shown = texts(findChild(art, "answerCard"))
            for (const value of ["82 GB", "61 GB", "36 GB", "Apps", "Dev caches", "Media", "412 GB used"])
                verify(shown.indexOf(value) >= 0, value)
            art.t = 4
            compare(findChild(art, "questionText").text, "")
            compare(findChild(art, "answerCard").opacity, 0)
            compare(findChild(art, "agentAvatar").opacity, 0)
        }

        function test_theStorageMapAtRest() {
            const art = createTemporaryObject(storageArt, root, { t: 3.2 })
            compare(findChild(art, "explainCard").opacity, 1)
            compare(findChild(art, "focusRing").opacity, 1)
            compare(findChild(art, "magnifier").x + 20, 218)
            compare(findChild(art, "magnifier").y + 20, 83)
            compare(findChild(art, "explainSize").text, "18.4 GB")
            compare(findChild(art, "usageBar").reveal, 1)
            art.t = 0
            verify(!findChild(art, "explainCard").visible)
            verify(!findChild(art, "magnifier").visible)
            compare(findChild(art, "usageBar").reveal, 0)
        }

        function test_theCachesAddUp() {
            const art = createTemporaryObject(devCachesArt, root, { t: 2.6 })
            compare(findChild(art, "totalValue").text, "26.0 GB")
            const values = texts(art).filter(function (text) { return text.endsWith(" GB") })
            for (const value of ["18.4 GB", "4.9 GB", "2.7 GB"]) verify(values.indexOf(value) >= 0, value)
            art.t = 0
            compare(findChild(art, "totalValue").text, "0.0 GB")
            compare(findChild(art, "totalCard").opacity, 0)
            compare(findChild(art, "floorShadow").opacity, 1)
        }

        function test_theTrashAtRest() {
            const art = createTemporaryObject(reclaimArt, root, { t: 2.9 })
            compare(findChild(art, "trashCounter").text, "6.3 GB")
            compare(findChild(art, "trashCounter").opacity, 1)
            compare(findChild(art, "filledTrash").opacity, 1)
            compare(findChild(art, "undoBadge").opacity, 1)
            compare(findChild(art, "chip1").opacity, 1)
            verify(!findChild(art, "chip0").visible)
            verify(findChild(art, "slot0").visible)
            // Going into the Trash, a chip passes behind the tile.
            art.t = 0.5 + 0.15 + 0.15 + 0.55 * 0.95
            verify(findChild(art, "chip0").z < findChild(art, "trashBin").z)
            verify(findChild(art, "chip1").z > findChild(art, "trashBin").z)
            art.t = 0.5
            compare(findChild(art, "trashCounter").opacity, 0)
            verify(!findChild(art, "undoArrow").visible)
        }

        function test_theReportIsSent() {
            const art = createTemporaryObject(supportArt, root, { t: 2.9 })
            compare(findChild(art, "sentLabel").opacity, 1)
            verify(!findChild(art, "paperPlane").visible)
            compare(findChild(art, "checkBadge").opacity, 1)
            compare(findChild(art, "messageLine1").width, 168)
            art.t = 1.5
            verify(findChild(art, "paperPlane").visible)
            compare(findChild(art, "sentLabel").opacity, 0)
            art.t = 0
            compare(findChild(art, "ticketCard").opacity, 0)
            compare(findChild(art, "trayTile").opacity, 0)
        }

        function test_aSceneFollowsItsClock() {
            const clock = createTemporaryObject(clockedAI, root)
            const art = findChild(clock, "clocked")
            compare(art.t, 0)
            Motion.advance(3)
            compare(art.t, 3)
            compare(findChild(art, "questionText").text, "What is filling my disk?")
            IllustrationTime.pinned = 0.73
            compare(findChild(art, "questionText").text, "What is fill")
        }

        function test_theCardStyleAndTheTile() {
            const c = createTemporaryObject(card, root)
            const face = findChild(c, "cardFace")
            compare(face.radius, 11)
            compare(face.border.width, 1)
            compare(face.color, Theme.colors.elevated)
            compare(findChild(c, "cardShadow").blur, 12)
            compare(findChild(c, "cardShadow").offsetY, 6)
            const t = createTemporaryObject(tile, root)
            compare(t.width, 44)
            compare(findChild(t, "tileSymbol").sourceSize, Qt.size(20, 20))
        }
    }
}

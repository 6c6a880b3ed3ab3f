// The unused-items and watch drawings as QML scenes: each draws its frame at
// its rest pose (texts, checks, highlights, the worktree glyph in place of a
// tile) and is empty at its start; no QML warnings.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: root
    width: 600
    height: 300

    Component { id: unusedArt; UnusedArt {} }
    Component { id: watchArt; WatchArt {} }

    TestCase {
        name: "UnusedAndWatchArt"
        when: windowShown

        function test_theUnusedRowsAtRest() {
            const art = createTemporaryObject(unusedArt, root, { t: 3.3 })
            compare(findChild(art, "unusedPanel").opacity, 1)
            const names = ["postgres:13", "old-renders", "feature/onboarding"]
            for (let i = 0; i < 3; ++i) {
                const row = findChild(art, "unusedRow" + i)
                compare(row.opacity, 1)
                compare(findChild(row, "rowName").text, names[i])
                compare(findChild(row, "rowSize").opacity, 1)
                compare(findChild(row, "worktreeGlyph").visible, i === 2)
                compare(findChild(row, "rowTile").visible, i !== 2)
                for (const pill of ["notOpened", "notChanged"]) {
                    compare(findChild(findChild(row, pill), "pillMark").opacity, 1)
                    compare(findChild(row, pill).scale, 1)
                }
            }
            compare(findChild(findChild(art, "unusedRow0"), "rowTile").symbol, "shippingbox")
            // The worktree's name in the code face, the others in the text face.
            const worktreeName = findChild(findChild(art, "unusedRow2"), "rowName")
            const appName = findChild(findChild(art, "unusedRow0"), "rowName")
            compare(worktreeName.font.family, Theme.fonts.mono.family)
            verify(appName.font.family !== Theme.fonts.mono.family)
            verify(appName.font.pixelSize > worktreeName.font.pixelSize)
        }

        function test_theUnusedPanelAtTheStart() {
            const art = createTemporaryObject(unusedArt, root, { t: 0 })
            compare(findChild(art, "unusedPanel").opacity, 0)
            compare(findChild(art, "unusedPanel").scale, 0.97)
            compare(findChild(art, "unusedRow1").opacity, 0)
            art.t = 0.79
            compare(findChild(art, "unusedRow1").opacity, 1)
            compare(findChild(findChild(art, "unusedRow1"), "rowSize").opacity, 0.45)
            compare(findChild(findChild(findChild(art, "unusedRow0"), "notOpened"), "pillMark").opacity, 0)
        }

        function test_theWatchAtRest() {
            const art = createTemporaryObject(watchArt, root, { t: 2.9 })
            compare(findChild(art, "chartCard").opacity, 1)
            compare(findChild(art, "chartLine").opacity, 1)
            const dot = findChild(art, "headDot")
            compare(dot.opacity, 1)
            fuzzyCompare(dot.x + dot.width / 2, 298, 1e-9)
            fuzzyCompare(dot.y + dot.height / 2, 158.68, 1e-9)
            compare(findChild(art, "headWarning").opacity, 1)
            verify(findChild(art, "warningRing").visible)
            compare(findChild(art, "menuPanel").opacity, 1)
            compare(findChild(art, "freeValue").text, "21.4 GB")
            compare(findChild(art, "panelWarning").text, "Near the floor")
            compare(findChild(art, "floorLabel").text, "Floor 20 GB")
            compare(findChild(art, "menuGlyph").fills, [1, 1, 1, 1, 1])
            // The panel hangs below the bar, whose bottom edge is at 56.
            const panel = findChild(art, "menuPanel")
            verify(panel.y > 56, "the panel's top " + panel.y)
        }

        function test_theWatchAtTheStart() {
            const art = createTemporaryObject(watchArt, root, { t: 0 })
            compare(findChild(art, "chartCard").opacity, 0)
            compare(findChild(art, "menuBar").opacity, 0)
            verify(!findChild(art, "chartLine").visible)
            verify(!findChild(art, "menuPanel").visible)
            art.t = 4.1
            compare(findChild(art, "chartCard").opacity, 1)
            verify(!findChild(art, "headDot").visible)
            verify(!findChild(art, "warningRing").visible)
            compare(findChild(art, "glyphHighlight").color.a, 0)
        }
    }
}

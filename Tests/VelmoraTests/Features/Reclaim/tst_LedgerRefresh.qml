// A page's ledger refresh over a real application state: one refresh when
// the page is made, one more when the ledger's revision rises although the
// listed runs are the same, and none while nothing in its key changed.
import QtQuick
import QtTest
import Velmora.Features.Reclaim
import VelmoraFakes

Item {
    id: root
    width: 200
    height: 200

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: pageComponent; Item { property alias refresh: refresh; LedgerRefresh { id: refresh } } }

    TestCase {
        name: "LedgerRefresh"
        when: windowShown

        function test_aRevisionRunsTheRefreshAgain() {
            const world = createTemporaryObject(worldComponent, root)
            const page = createTemporaryObject(pageComponent, root)
            page.refresh.appState = world.state
            compare(page.refresh.refreshes, 1)
            world.advanceLedgerRevision()
            compare(page.refresh.refreshes, 2)
            // The same key again: no refresh.
            world.refreshScans()
            tryVerify(function() { return world.scansSettled() })
            compare(page.refresh.refreshes, 2)
        }
    }
}

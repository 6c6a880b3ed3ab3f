// The watch rules card over a real watch rules model: a rule added from the
// menu starts at 20 GB; "Over" and the warning colour at exactly the limit,
// neither one byte below; an unmeasured rule; the help's ages; the notice
// with notifications off; the empty state and the tool back in the menu at
// its place; the dividers; the limit field's bounds; the add menu disabled
// once every tool has a rule; an unknown tool shown by the catalog's fallback.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Settings
import VelmoraFakes

Item {
    id: root
    width: 560
    height: 700

    WatchRulesWorld { id: world }
    readonly property real gb: 1e9
    // The world's now.
    readonly property real nowMs: 1765000000 * 1000

    Component {
        id: cardComponent
        WatchRulesCard { width: 480; nowMs: root.nowMs }
    }

    TestCase {
        name: "WatchRulesCard"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function findAll(item, name, out) {
            if (item.objectName === name) out.push(item)
            for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
            return out
        }
        function make(rules, extra) {
            const properties = { rules: world.rules(rules) }
            for (const key in extra) properties[key] = extra[key]
            const card = createTemporaryObject(cardComponent, root, properties)
            verify(card)
            return card
        }
        function sources(card) {
            return card.cardModel.addable.map(entry => entry.source)
        }

        function test_aRuleAddedFromTheMenuStartsAt20GB() {
            const card = make([{ source: "Docker", bytes: 50 * root.gb, currentBytes: 400 * root.gb, secondsAgo: 60 }])
            verify(sources(card).indexOf("Node") >= 0)
            verify(sources(card).indexOf("Docker") < 0)
            // Xcode does not run here: no rule can name it.
            verify(sources(card).indexOf("Xcode") < 0)
            verify(card.cardModel.info.indexOf("Xcode") < 0)
            const button = find(card, "addRuleButton")
            mouseClick(button)
            const menu = card.addMenu
            tryVerify(() => menu.opened)
            let item = null
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === "addRule_Node") item = menu.itemAt(i)
            verify(item)
            mouseClick(item)
            tryCompare(card.cardModel.rows, "length", 2)
            compare(card.cardModel.rows[1].source, "Node")
            compare(card.cardModel.rows[1].gigabytes, 20)
            verify(sources(card).indexOf("Node") < 0)
        }

        function test_overAtTheLimitAndNotOneByteBelow() {
            const card = make([
                { source: "Docker", bytes: 20 * root.gb, currentBytes: 20 * root.gb, secondsAgo: 30, origin: "live" },
                { source: "Node", bytes: 20 * root.gb, currentBytes: 20 * root.gb - 1, secondsAgo: 3 * 3600 },
                { source: "Xcode", bytes: 20 * root.gb, currentBytes: 5 * root.gb, secondsAgo: 3 * 86400 },
                { source: "Homebrew", bytes: 20 * root.gb }
            ])
            const at = (source) => find(card, "ruleRow_" + source)
            verify(find(at("Docker"), "overPill").visible)
            compare(find(at("Docker"), "ruleSize").color, Theme.colors.warnText)
            verify(!find(at("Node"), "overPill").visible)
            compare(find(at("Node"), "ruleSize").color, Theme.colors.fg3)
            compare(find(at("Docker"), "ruleSize").help, "Re-read just now")
            compare(find(at("Node"), "ruleSize").help, "From the scan 3 h ago")
            compare(find(at("Xcode"), "ruleSize").help, "From the scan 3 d ago")
            const unmeasured = find(at("Homebrew"), "ruleSize")
            compare(unmeasured.text, "Not measured")
            compare(unmeasured.color, Theme.colors.fg3)
            compare(unmeasured.help, "Measured after the next scan")
            verify(!find(at("Homebrew"), "overPill").visible)
            // Four rules: three dividers, none above the first row.
            const dividers = findAll(card, "ruleDivider", []).filter(item => item.visible)
            compare(dividers.length, 3)
            verify(!find(at("Docker"), "ruleDivider").visible)
        }

        function test_notificationsOffShowsTheNoticeAndTheRowsStillWork() {
            const card = make([{ source: "Node", bytes: 10 * root.gb }], { notificationsOn: false })
            verify(find(card, "notificationsOffNotice").visible)
            card.cardModel.commitLimit("Node", 30)
            compare(card.cardModel.rows[0].gigabytes, 30)
            card.notificationsOn = true
            verify(!find(card, "notificationsOffNotice").visible)
        }

        function test_removingTheLastRuleShowsTheEmptyState() {
            const card = make([{ source: "Node", bytes: 10 * root.gb }])
            verify(!find(card, "noRules").visible)
            const before = card.cardModel.addable.length
            mouseClick(find(card, "removeRule"))
            compare(card.cardModel.rows.length, 0)
            verify(find(card, "noRules").visible)
            compare(card.cardModel.addable.length, before + 1)
            // Back at its place in display-name order.
            const names = card.cardModel.addable.map(entry => entry.name)
            compare(names.slice().sort((a, b) => a.localeCompare(b)).join(","), names.join(","))
            verify(sources(card).indexOf("Node") >= 0)
        }

        function test_theLimitFieldsBounds_data() {
            return [
                { tag: "zero", typed: 0, stored: 1 },
                { tag: "negative", typed: -4, stored: 1 },
                { tag: "above", typed: 5000, stored: 2000 },
                { tag: "inside", typed: 75, stored: 75 },
            ]
        }
        function test_theLimitFieldsBounds(data) {
            const card = make([{ source: "Node", bytes: 10 * root.gb }])
            card.cardModel.commitLimit("Node", data.typed)
            compare(card.cardModel.rows[0].gigabytes, data.stored)
        }

        function test_everyToolRuledDisablesTheMenu() {
            const card = make([])
            verify(find(card, "addRuleButton").enabled)
            for (const entry of card.cardModel.addable.slice()) card.cardModel.add(entry.source)
            compare(card.cardModel.addable.length, 0)
            verify(!find(card, "addRuleButton").enabled)
        }

        function test_anUnknownToolShowsTheFallbackEntry() {
            const card = make([{ source: "Zig", bytes: 10 * root.gb }])
            compare(card.cardModel.rows[0].name, "Zig")
            compare(card.cardModel.rows[0].symbol, "shippingbox")
        }

        function test_theWeeklySwitchFollowsTheModel() {
            const card = make([])
            const weekly = find(card, "weeklySwitch")
            verify(!weekly.checked)
            mouseClick(weekly)
            verify(card.cardModel.weekly)
            verify(weekly.checked)
        }
    }
}

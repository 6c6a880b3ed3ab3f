// The bell menu of a tool's header over a real watch rules model: the limits
// it offers with and without a rule, the face's symbol, colour, label, help
// and accessible name, the tool over its limit (also exactly at it), a tool
// past the whole ladder, choosing the current limit again, removing the rule
// and the Settings entry.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.DevCaches
import VelmoraFakes

Item {
    id: top
    width: 480
    height: 400

    WatchRulesWorld { id: world }

    Component {
        id: menuComponent
        WatchRuleHeaderMenu {
            x: 20
            y: 20
            source: "npm"
        }
    }

    TestCase {
        name: "WatchRuleMenu"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function bell(totalGB, rules) {
            const model = world.rules(rules.map(rule => ({ source: rule[0], bytes: rule[1] * 1e9 })), ["npm"])
            return createTemporaryObject(menuComponent, top, { totalBytes: totalGB * 1e9, rules: model })
        }

        // The menu's entries as texts, "—" for the divider and "✓ " before a checked one.
        function entries(control) {
            control.clicked()
            tryCompare(control.menu, "opened", true)
            const texts = []
            for (let i = 0; i < control.menu.count; ++i) {
                const item = control.menu.itemAt(i)
                if (item.objectName === "watchRuleDivider") texts.push("—")
                else texts.push((item.symbol === "checkmark" ? "✓ " : "") + item.text)
            }
            return texts
        }

        function test_aToolWithoutARule() {
            const control = bell(3, [])
            compare(entries(control), ["Over 5.00 GB", "Over 10.00 GB", "Over 15.00 GB", "Over 20.00 GB", "—",
                                       "Custom limit in Settings"])
            compare(control.menuModel.symbol, "bell")
            verify(find(control, "watchRuleBell").source.toString().startsWith("image://symbol/bell?"))
            verify(!find(control, "watchRuleLabel").visible)
            verify(Qt.colorEqual(control.faceColor, Theme.colors.fg3))
            verify(Qt.colorEqual(find(control, "watchRuleCapsule").color, "transparent"))
            compare(control.help, "Alert when this passes a size")
            compare(control.accessibleName, "Set an alert")
            compare(control.leftPadding, 4)
        }

        function test_aToolWithARuleUnderIt() {
            const control = bell(3, [["npm", 7]])
            compare(entries(control), ["Over 5.00 GB", "✓ Over 7.00 GB", "Over 10.00 GB", "Over 15.00 GB",
                                       "Over 20.00 GB", "—", "Custom limit in Settings", "No alert"])
            compare(control.menuModel.symbol, "bell.fill")
            const label = find(control, "watchRuleLabel")
            verify(label.visible)
            compare(label.text, "Alert over 7 GB")
            verify(Qt.colorEqual(control.faceColor, Theme.colors.fg2))
            verify(!control.menuModel.over)
            compare(control.help, "Alerts with a ready plan when this passes 7.00 GB")
            compare(control.accessibleName, "Alert over 7 GB")
            compare(control.leftPadding, 7)
        }

        function test_aToolOverItsLimit_data() {
            return [
                { tag: "above", total: 25, limit: 20,
                  offered: ["✓ Over 20.00 GB", "Over 30.00 GB", "Over 50.00 GB", "Over 75.00 GB", "Over 100.0 GB"] },
                { tag: "exactly at it", total: 20, limit: 20,
                  offered: ["✓ Over 20.00 GB", "Over 30.00 GB", "Over 50.00 GB", "Over 75.00 GB", "Over 100.0 GB"] },
            ]
        }
        function test_aToolOverItsLimit(data) {
            const control = bell(data.total, [["npm", data.limit]])
            verify(control.menuModel.over)
            verify(Qt.colorEqual(control.faceColor, Theme.colors.warnText))
            const capsule = find(control, "watchRuleCapsule")
            verify(Qt.colorEqual(capsule.color, Qt.rgba(Theme.colors.warn.r, Theme.colors.warn.g, Theme.colors.warn.b, 0.12)))
            compare(entries(control), data.offered.concat(["—", "Custom limit in Settings", "No alert"]))
        }

        function test_aToolPastTheLadderIsOfferedNoLimit() {
            const control = bell(2500, [])
            compare(entries(control), ["—", "Custom limit in Settings"])
        }

        function test_choosingTheCurrentLimitSetsItAgain() {
            const control = bell(3, [["npm", 7]])
            entries(control)
            verify(world.isScanOnly(control.rules, "npm"))
            const item = control.menu.itemAt(1)
            mouseClick(item, item.width / 2, item.height / 2)
            tryCompare(control.menu, "opened", false)
            // Setting the limit marks the rule as edited: measured live again.
            tryVerify(() => !world.isScanOnly(control.rules, "npm"))
            compare(control.menuModel.limitBytes, 7e9)
        }

        function test_choosingALimitAndRemovingTheRuleFollowAtOnce() {
            const control = bell(3, [])
            entries(control)
            const ten = control.menu.itemAt(1)
            mouseClick(ten, ten.width / 2, ten.height / 2)
            tryCompare(control.menu, "opened", false)
            tryCompare(find(control, "watchRuleLabel"), "text", "Alert over 10 GB")
            const texts = entries(control)
            compare(texts[texts.length - 1], "No alert")
            const remove = control.menu.itemAt(control.menu.count - 1)
            // The entry came with the rule: it is placed once the menu lays out.
            tryVerify(() => remove.y > 0)
            mouseClick(remove, remove.width / 2, remove.height / 2)
            tryCompare(control.menu, "opened", false)
            tryCompare(control.menuModel, "hasRule", false)
            compare(control.accessibleName, "Set an alert")
        }

        function test_theSettingsEntryAsksForSettings() {
            const control = bell(3, [])
            const spy = createTemporaryObject(signalSpyComponent, top, { target: control, signalName: "settingsRequested" })
            entries(control)
            const item = control.menu.itemAt(control.menu.count - 1)
            compare(item.text, "Custom limit in Settings")
            mouseClick(item, item.width / 2, item.height / 2)
            compare(spy.count, 1)
        }
    }

    Component { id: signalSpyComponent; SignalSpy {} }
}

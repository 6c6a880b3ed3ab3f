// The folder investigation's charts: children bars of 3, 8 and 0 children
// (the second with one segment hovered), the age histogram with each bucket
// the fullest in turn, and a reclaim chip of each tier, one without a size
// and one cut short.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Investigation

Window {
    id: window
    width: 900
    height: 760
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    function children(count) {
        var categories = ["Media", "DevCache", "Documents", "Apps", "SystemData", "Other"]
        var list = []
        for (var i = 0; i < count; ++i)
            list.push({ path: "/home/u/x/c" + i, name: "child " + i, bytes: 4e9 / (i + 1), category: categories[i % 6] })
        return list
    }
    // What the children and the rest of the folder add up to.
    function total(count, otherBytes) {
        return window.children(count).reduce(function(sum, child) { return sum + child.bytes }, otherBytes)
    }
    function slices(fullest) {
        var names = ["last7Days", "last30Days", "last6Months", "lastYear", "older", "undated"]
        var list = []
        for (var i = 0; i < 6; ++i) list.push({ bucket: names[i], bytes: i === fullest ? 8e9 : (i + 1) * 4e8 })
        return list
    }

    Column {
        x: 20
        y: 20
        width: 860
        spacing: 16
        ChildrenBar { width: 420; backdrop: Theme.colors.page; folderChildren: window.children(3); otherBytes: 1e9; total: window.total(3, 1e9) }
        ChildrenBar { width: 420; backdrop: Theme.colors.page; folderChildren: window.children(8); otherBytes: 5e8; total: window.total(8, 5e8); hovered: "/home/u/x/c2" }
        ChildrenBar { width: 420; backdrop: Theme.colors.page; folderChildren: []; otherBytes: 0; total: 0 }
        Grid {
            columns: 3
            spacing: 20
            Repeater {
                model: 6
                AgeHistogram { width: 260; slices: window.slices(index) }
            }
        }
        Row {
            spacing: 10
            ReclaimChip { icon: "shippingbox"; text: "npm cache"; bytes: 2.1e9; tier: "auto" }
            ReclaimChip { icon: "hammer"; text: "Build folders"; bytes: 8.4e8; tier: "confirm" }
            ReclaimChip { icon: "trash"; text: "Old worktree"; bytes: 3.2e9; tier: "destructive" }
        }
        Row {
            spacing: 10
            ReclaimChip { icon: "shippingbox"; text: "Part of npm cache"; tier: "confirm" }
            ReclaimChip { width: 200; icon: "hammer"; text: "A long name of a group that does not fit here"; bytes: 1e6; tier: "auto" }
        }
    }
}

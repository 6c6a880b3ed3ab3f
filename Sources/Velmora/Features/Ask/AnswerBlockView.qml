// One block of an answer, of any kind, drawn the same in a built-in answer
// and in a tool call's card. `block` comes from AnswerBlockRules; the notice
// buttons switch the page through `appState`.
import QtQuick
import Velmora.State

Loader {
    id: view
    property var block: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    readonly property string kind: block ? (block.kind || "") : ""

    width: parent ? parent.width : implicitWidth
    sourceComponent: ({
        stats: stats, categories: categories, files: files, folders: folders, apps: apps, app: app,
        devCaches: devCaches, range: range, unused: unused, verdict: verdict, notice: notice
    })[kind] || null

    Component { id: stats; StatsBlock { block: view.block } }
    Component { id: categories; CategoryBars { width: view.width; block: view.block } }
    Component { id: files; FilesBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: folders; FoldersBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: apps; AppsBlock { width: view.width; block: view.block } }
    Component { id: app; AppBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: devCaches; DevCachesBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: range; RangeBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: unused; UnusedBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: verdict; VerdictBlock { width: view.width; block: view.block; appState: view.appState } }
    Component { id: notice; NoticeBlock { width: view.width; block: view.block; appState: view.appState } }
}

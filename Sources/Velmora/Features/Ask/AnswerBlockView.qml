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

    // Each block reads the view it is loaded in (its parent).
    Component {
        id: stats
        StatsBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            block: host ? host.block : ({})
        }
    }
    Component {
        id: categories
        CategoryBars {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
        }
    }
    Component {
        id: files
        FilesBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: folders
        FoldersBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: apps
        AppsBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
        }
    }
    Component {
        id: app
        AppBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: devCaches
        DevCachesBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: range
        RangeBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: unused
        UnusedBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: verdict
        VerdictBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
    Component {
        id: notice
        NoticeBlock {
            readonly property AnswerBlockView host: parent as AnswerBlockView
            width: host ? host.width : 0
            block: host ? host.block : ({})
            appState: host ? host.appState : null
        }
    }
}

// A stale worktrees page entry's details: what a removal runs, what goes and
// what stays, what keeps the worktree (with its first evidence lines), its
// build folders, where it lives and how to re-create it; then Reveal, Copy
// git command and, for build entries, Clear incremental only.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Platform
import Velmora.Design
import Velmora.Features.Unused

DetailsBox {
    id: details
    // UnusedTexts.worktreeDetails
    property var shown: ({})  // untyped: a JavaScript object
    signal plan(var paths)

    Repeater {
        model: details.shown.lines || []
        delegate: DetailLine {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "worktreeLine"
            key: modelData.key; value: modelData.value; mono: modelData.mono; tone: modelData.tone
        }
    }
    Repeater {
        model: details.shown.blockers || []
        delegate: Column {
            id: blocker
            required property var modelData  // untyped: a row of a JavaScript array model
            width: parent.width
            spacing: 5
            DetailLine {
                objectName: "blockerLine"
                key: blocker.modelData.line.key; value: blocker.modelData.line.value
                mono: false; tone: blocker.modelData.line.tone
            }
            Repeater {
                model: blocker.modelData.evidence
                delegate: Text {
                    required property string modelData
                    objectName: "blockerEvidence"
                    x: 60
                    width: blocker.width - 60
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
            }
        }
    }
    Row {
        visible: !!details.shown.build
        width: parent.width
        spacing: 8
        DetailLine {
            objectName: "buildLine"
            width: parent.width - (inUse.visible ? inUse.width + 8 : 0)
            key: details.shown.build ? details.shown.build.key : ""
            value: details.shown.build ? details.shown.build.value : ""
        }
        Pill {
            id: inUse
            objectName: "inUsePill"
            visible: !!details.shown.buildInUse
            text: qsTr("In use")
            tone: "danger"
        }
    }
    Repeater {
        model: details.shown.place || []
        delegate: DetailLine {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "placeLine"
            key: modelData.key; value: modelData.value; mono: modelData.mono; tone: modelData.tone
        }
    }
    Row {
        visible: !!details.shown.hasButtons
        topPadding: 4
        spacing: 6
        SecondaryButton {
            objectName: "revealButton"
            text: UnusedTexts.revealTitle
            buttonHeight: 24
            sidePadding: 8
            onClicked: FileManagerReveal.reveal(details.shown.revealPath)
        }
        SecondaryButton {
            objectName: "copyButton"
            text: qsTr("Copy git command")
            buttonHeight: 24
            sidePadding: 8
            ToolTip.visible: hovered
            ToolTip.text: details.shown.copyCommand || ""
            ToolTip.delay: 600
            onClicked: UnusedTexts.copyText(details.shown.copyCommand)
        }
        SecondaryButton {
            objectName: "clearIncrementalButton"
            visible: !!details.shown.showsClearIncremental
            text: qsTr("Clear incremental only")
            buttonHeight: 24
            sidePadding: 8
            ToolTip.visible: hovered
            ToolTip.text: details.shown.clearIncrementalHelp || ""
            ToolTip.delay: 600
            onClicked: details.plan(details.shown.clearIncrementalPaths)
        }
    }
}

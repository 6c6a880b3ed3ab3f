// The explain panel for the gallery: loading, and loaded with sample facts
// for a cache folder (open, every tier), a file, a refused system path and
// an unused item; the folder breakdown's header; the explain button's three
// looks, its Docker variant and the Docker part panel; the footer's protect
// and Trash controls over real states; the explain popover opened from a
// star at the window's right edge and from one in its bottom right corner.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Explain
import VelmoraFakes

Window {
    id: window
    property string scene: "panels"
    width: 1320
    height: 1000
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AnswerWorld { id: world }

    component Sample: ExplainPathPanel {
        property string sample: ""
        property string answer: ""
        property bool ladder: false
        Component.onCompleted: {
            if (sample !== "") world.explainSample(controller, sample)
            if (answer !== "") world.explainAnswer(controller, answer, ladder)
        }
    }

    Flow {
        visible: window.scene === "panels"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Sample { path: world.home + "/.npm/_cacache"; startExpanded: true; sample: "cache"; height: 680 }
        Sample { path: world.home + "/Videos/Holiday.mov"; startExpanded: true; sample: "file" }
        Sample { path: "/usr"; sample: "system" }
    }
    Flow {
        visible: window.scene === "more"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Sample { path: world.home + "/Projects/old-app/build"; startExpanded: true; sample: "unused" }
        Sample { path: world.home + "/.npm/_cacache"; sample: "confirm" }
        Sample { path: world.home + "/.npm/_cacache"; sample: "destructive" }
        ExplainPathPanel { path: world.home + "/Downloads" }
        Sample { path: world.home + "/.npm/_cacache"; sample: "cache"; startInvestigating: true }
    }
    // The answer section with the key on: the
    // draft open with its rows (a model still working), a key answer, a run
    // without text yet, an error under the text, and no answer yet (the
    // other scenes show the hint: nothing there to ask).
    Flow {
        visible: window.scene === "answers"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Sample { path: world.home + "/.npm/_cacache"; sample: "cache"; answer: "draft"; ladder: window.scene === "answers"; height: 560 }
        Sample { path: world.home + "/.npm/_cacache"; sample: "cache"; answer: "key"; height: 560 }
        Sample { path: world.home + "/.npm/_cacache"; sample: "confirm"; answer: "busy"; height: 420 }
        Sample { path: world.home + "/Videos/Holiday.mov"; sample: "file"; answer: "error"; height: 420 }
        Sample { path: world.home + "/Videos/Holiday.mov"; sample: "file"; height: 420 }
    }
    // The footer over real states with ~/Projects protected: the folder
    // itself ("Unprotect"), a folder inside it ("Protected"), a path in the
    // Trash ("Open Trash"), and the same path opened from the Trash page.
    Loader {
        active: window.scene === "footers"
        anchors.fill: parent
        anchors.margins: 16
        sourceComponent: Flow {
            spacing: 16
            ToolbarWorld { id: elsewhere }
            ToolbarWorld { id: onTrash }
            Component.onCompleted: {
                elsewhere.state.protection.addPaths([world.home + "/Projects"], "protected")
                onTrash.selectTab(11)  // the Trash page
            }
            Sample { appState: elsewhere.state; path: world.home + "/Projects"; sample: "userProtected"; height: 300 }
            Sample { appState: elsewhere.state; path: world.home + "/Projects/old-app/build"; sample: "userProtected"; height: 300 }
            Sample { appState: elsewhere.state; path: world.home + "/.local/share/Trash/files/old.zip"; sample: "trash"; height: 300 }
            Sample { appState: onTrash.state; path: world.home + "/.local/share/Trash/files/old.zip"; sample: "trash"; height: 300 }
        }
    }
    Column {
        visible: window.scene === "buttons"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        // The looks of different heights on one centre line, as rows place them.
        Row {
            spacing: 16
            ExplainButton { anchors.verticalCenter: parent.verticalCenter; path: world.home + "/.npm/_cacache"; style: "label" }
            ExplainButton { anchors.verticalCenter: parent.verticalCenter; path: world.home + "/.npm/_cacache"; style: "compact" }
            ExplainButton { anchors.verticalCenter: parent.verticalCenter; path: world.home + "/.npm/_cacache"; style: "icon" }
            ExplainButton { anchors.verticalCenter: parent.verticalCenter; path: "docker://images"; style: "compact" }
            ExplainButton { anchors.verticalCenter: parent.verticalCenter; path: "docker://nothing"; style: "compact" }
        }
        Row {
            spacing: 16
            DockerPartExplainPanel {
                kindLabel: "Unused images"
                command: ({ does: "Runs docker image prune -a: removes every image no container uses.",
                            afterwards: "Images come back with the next pull or build.",
                            command: "docker image prune -a -f" })
            }
            DockerPartExplainPanel { kindLabel: "Build cache" }
        }
    }
    // The popover of a star at the right edge, near the top ("popover-right")
    // or in the bottom right corner ("popover-corner"), with the cache facts.
    Item {
        visible: window.scene.startsWith("popover-")
        anchors.fill: parent
        ExplainButton {
            id: edgeStar
            objectName: window.scene.startsWith("popover-") ? "edgeStar" : ""
            x: parent.width - width - 16
            y: window.scene === "popover-corner" ? parent.height - height - 16 : 60
            path: world.home + "/.npm/_cacache"
            style: "compact"
        }
        Connections {
            target: edgeStar.popover
            function onOpened() {
                if (edgeStar.popover.panel) world.explainSample(edgeStar.popover.panel.controller, "cache")
            }
        }
    }
}

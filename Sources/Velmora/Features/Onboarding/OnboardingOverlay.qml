// The welcome guide over the main content: while the controller presents it,
// the whole window is dimmed (the page colour at 0.78), the backdrop takes
// every click, hover and wheel so nothing beneath reacts, the card holds the
// keyboard, and it floats in its middle. Both fade in and out over 0.3 s on the motion clock (0.15 s
// under reduce motion), the card growing from 0.98 unless motion is reduced.
// A fresh card is made for every showing. Return triggers the step's default
// button while the guide shows; Escape has no role.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Onboarding

Item {
    id: overlay
    property OnboardingController controller: null
    property VelmoraAppState appState
    property bool reduceMotion: Motion.reduceMotion
    // Off while a card above it (What's New) takes the keys.
    property bool keysEnabled: true
    readonly property bool presented: !!controller && controller.presented === true
    // When the guide last began to show or to hide, on the motion clock.
    property real changedAt: -Infinity
    readonly property real presence: OnboardingMotion.presenceAt(changedAt, presented, reduceMotion, Motion.now)
    // On screen: showing, or still fading out.
    readonly property bool shown: presented || presence > 0
    readonly property alias card: cardLoader.item

    visible: shown
    onPresentedChanged: changedAt = Motion.now
    // Until the fade in or out has ended.
    MotionHold { running: overlay.presented ? overlay.presence < 1 : overlay.presence > 0 }

    Rectangle {
        objectName: "onboardingBackdrop"
        anchors.fill: parent
        color: Theme.colors.page
        opacity: 0.78 * Math.max(0, Math.min(1, overlay.presence))
        MouseArea {
            objectName: "backdropBlocker"
            anchors.fill: parent
            enabled: overlay.shown
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: function (wheel) { wheel.accepted = true }
        }
    }

    // The card holds the keyboard too: Tab cycles through its controls and no
    // key reaches the page beneath (What's New, above it, takes them first).
    FocusFence {
        objectName: "onboardingFocusFence"
        anchors.fill: parent
        z: 1
        active: overlay.keysEnabled && overlay.presented
        ComponentHost {
            id: cardLoader
            focus: true
            anchors.centerIn: parent
            fillsWidth: false
            fillsHeight: false
            opacity: Math.max(0, Math.min(1, overlay.presence))
            scale: OnboardingMotion.cardScaleAt(overlay.presence, overlay.reduceMotion)
            sourceComponent: overlay.shown ? card : null
        }
    }
    Component {
        id: card
        OnboardingView {
            controller: overlay.controller
            appState: overlay.appState
        }
    }

    Shortcut {
        objectName: "returnShortcut"
        sequences: ["Return", "Enter"]
        enabled: overlay.keysEnabled && overlay.presented && cardLoader.item !== null
        onActivated: (cardLoader.item as OnboardingView).triggerDefault()
    }
}

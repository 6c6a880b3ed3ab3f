// What's New around the window's content: while the controller presents
// notes, the whole window is dimmed (the page colour at 0.78), the backdrop
// takes every click, hover and wheel (a click does not close the card) and
// the card floats above everything, the welcome guide included. Both fade in
// and out over 0.3 s on the motion clock (0.15 s under reduce motion), the
// card growing from 0.98 unless motion is reduced. A fresh card is made for
// every showing, and its way out dismisses the notes. The overlay asks the
// controller for the launch decision each time it comes on screen.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding
import Velmora.Features.WhatsNew

Item {
    id: overlay
    default property alias content: contentHolder.data
    property WhatsNewController controller: null
    property bool reduceMotion: Motion.reduceMotion || WhatsNewMotion.whatsNewReduceMotion
    readonly property bool presented: !!controller && controller.isPresented === true && controller.hasNotes === true
    // When the card last began to show or to hide, on the motion clock.
    property real changedAt: -Infinity
    readonly property real presence: OnboardingMotion.presenceAt(changedAt, presented, reduceMotion, Motion.now)
    // On screen: showing, or still fading out.
    readonly property bool shown: presented || presence > 0
    readonly property alias card: cardLoader.item

    onPresentedChanged: changedAt = Motion.now
    // Until the fade in or out has ended.
    MotionHold { running: overlay.presented ? overlay.presence < 1 : overlay.presence > 0 }
    Component.onCompleted: if (controller) controller.checkOnLaunch()

    // The window shown again (a reopened main window) asks again.
    Connections {
        target: overlay.Window.window
        function onVisibleChanged() {
            if (overlay.Window.window.visible && overlay.controller) overlay.controller.checkOnLaunch()
        }
    }

    Item {
        id: contentHolder
        anchors.fill: parent
    }

    Rectangle {
        objectName: "whatsNewBackdrop"
        anchors.fill: parent
        visible: overlay.shown
        color: Theme.colors.page
        opacity: 0.78 * Math.max(0, Math.min(1, overlay.presence))
        Accessible.ignored: true
        MouseArea {
            objectName: "whatsNewBackdropBlocker"
            anchors.fill: parent
            enabled: overlay.shown
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: function (wheel) { wheel.accepted = true }
        }
    }

    // The card holds the keyboard: Tab cycles through its controls and no key
    // reaches the guide or the page beneath.
    FocusFence {
        objectName: "whatsNewFocusFence"
        anchors.fill: parent
        z: 1
        active: overlay.presented
        ComponentHost {
            id: cardLoader
            focus: true
            objectName: "whatsNewCardLoader"
            anchors.centerIn: parent
            fillsWidth: false
            fillsHeight: false
            opacity: Math.max(0, Math.min(1, overlay.presence))
            scale: OnboardingMotion.cardScaleAt(overlay.presence, overlay.reduceMotion)
            sourceComponent: overlay.shown ? cardComponent : null
        }
    }
    Component {
        id: cardComponent
        WhatsNewCard {
            version: overlay.controller && overlay.controller.version ? overlay.controller.version : ""
            notes: overlay.controller ? overlay.controller.notes : ({})
            onContinueRequested: if (overlay.controller) overlay.controller.dismiss()
        }
    }
}

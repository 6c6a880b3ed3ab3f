// The welcome guide's card (720 x 540): the step bar with the close button,
// the page of the current step, a hairline and the footer. A step change
// brings the new page in on the step spring from 36 pt on the side it comes
// from (a plain fade under reduce motion) while the old page fades out. The
// footer's trailing buttons depend on the step; the one that answers Return
// is the step's default (`triggerDefault`). Every way out goes through the
// controller's finish(), which writes the completion flag first.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Onboarding

Item {
    id: card
    property OnboardingController controller: null
    required property VelmoraAppState appState
    property bool reduceMotion: Motion.reduceMotion
    readonly property int step: controller ? controller.step : 0
    readonly property int stepIndex: controller ? controller.stepIndex : 0
    readonly property bool scanning: !!appState && appState.isScanning === true
    readonly property bool accessGranted: !!controller && controller.fdaStatus === "granted"
    readonly property alias content: content
    // The close button's tooltip.
    readonly property string closeHelp: controller ? controller.closeHelp : ""
    // The page on screen (the one coming in, after a step change).
    property Item currentPage: null

    width: 720
    height: 540

    // What Return does on this step; null where it does nothing.
    function defaultAction() {
        if (!controller) return null
        if (step === 0) return function () { controller.go(1) }
        if (step === 1) return accessGranted ? function () { controller.go(1) } : null
        if (step === 3) return scanning ? function () { controller.finish() } : startQuickScan
        return null
    }
    function triggerDefault() {
        const action = defaultAction()
        if (action) action()
    }
    // The state starts the scan or refuses it; the guide ends either way.
    function startQuickScan() {
        if (appState) appState.startQuickScan()
        controller.finish()
    }

    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 90
        radius: 20
        blur: 40
        offsetY: 24
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    Rectangle {
        objectName: "cardPlate"
        anchors.fill: parent
        radius: 20
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    Column {
        anchors.fill: parent
        spacing: 0

        // Step bar and close button.
        Item {
            id: topBar
            width: parent.width
            height: 20 + bar.height + 14
            Row {
                id: bar
                x: 24
                y: 20
                width: parent.width - 48 - 14 - closeButton.width
                spacing: 6
                Repeater {
                    id: indicators
                    objectName: "stepIndicators"
                    model: card.controller ? card.controller.stepList : []
                    Column {
                        id: indicator
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
                        objectName: "stepIndicator"
                        readonly property bool current: index === card.stepIndex
                        readonly property bool lit: index <= card.stepIndex
                        width: (bar.width - bar.spacing * (indicators.count - 1)) / Math.max(1, indicators.count)
                        spacing: 6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.title
                        Accessible.selected: current
                        Item {
                            width: parent.width
                            height: 3
                            GradientFill {
                                objectName: "litBar"
                                anchors.fill: parent
                                visible: indicator.lit
                                radius: 1.5
                                start: Qt.point(0, 0.5)
                                end: Qt.point(1, 0.5)
                                colors: [Theme.colors.accentA, Theme.colors.accentB]
                            }
                            Rectangle {
                                objectName: "unlitBar"
                                anchors.fill: parent
                                visible: !indicator.lit
                                radius: 1.5
                                color: Theme.colors.fill
                            }
                        }
                        Text {
                            objectName: "stepTitle"
                            text: indicator.modelData.title
                            textFormat: Text.PlainText
                            color: indicator.current ? Theme.colors.fg : Theme.colors.fg3
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 11  // 10.5 points, rounded as the theme rounds them
                            font.weight: indicator.current ? Font.DemiBold : Font.Normal
                        }
                    }
                }
            }
            IconButton {
                id: closeButton
                objectName: "closeGuide"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: bar.verticalCenter
                symbol: "xmark"
                Accessible.name: qsTr("Close guide")
                ToolTip.visible: hovering
                ToolTip.text: card.closeHelp
                ToolTip.delay: 600
                onClicked: card.controller.finish()
            }
        }

        // The page of the current step.
        Item {
            id: content
            objectName: "guideContent"
            width: parent.width
            height: card.height - topBar.height - 1 - footer.height
            clip: true
        }

        Hairline { width: parent.width }

        Item {
            id: footer
            objectName: "guideFooter"
            width: parent.width
            height: 14 + 30 + 14
            SecondaryButton {
                objectName: "backButton"
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                visible: card.stepIndex > 0
                text: qsTr("Back")
                onClicked: card.controller.go(-1)
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                PrimaryButton {
                    objectName: "getStarted"
                    visible: card.step === 0
                    text: qsTr("Get started")
                    onClicked: card.controller.go(1)
                }
                PrimaryButton {
                    objectName: "continueButton"
                    visible: card.step === 1 && card.accessGranted
                    text: qsTr("Continue")
                    onClicked: card.controller.go(1)
                }
                SecondaryButton {
                    objectName: "continueWithout"
                    visible: card.step === 1 && !card.accessGranted
                    text: qsTr("Continue without")
                    onClicked: card.controller.go(1)
                }
                PrimaryButton {
                    objectName: "finishButton"
                    visible: card.step === 3 && card.scanning
                    text: qsTr("Finish")
                    onClicked: card.controller.finish()
                }
                SecondaryButton {
                    objectName: "skipButton"
                    visible: card.step === 3 && !card.scanning
                    text: qsTr("Skip for now")
                    onClicked: card.controller.finish()
                }
                PrimaryButton {
                    objectName: "startQuickScan"
                    visible: card.step === 3 && !card.scanning
                    text: qsTr("Start Quick Scan")
                    symbol: "bolt.fill"
                    onClicked: card.startQuickScan()
                }
            }
        }
    }

    Component { id: welcomePage; WelcomeStep { controller: card.controller } }
    Component {
        id: accessPage
        FullDiskAccessStep {
            status: card.controller ? card.controller.fdaStatus : ""
            controller: card.controller
        }
    }
    Component { id: firstScanPage; FirstScanStep { controller: card.controller; appState: card.appState } }

    // One page in the content area: it comes in from the side of the step
    // change, or fades out and goes once it is replaced.
    Component {
        id: pageFrame
        Item {
            id: frame
            objectName: "pageFrame"
            property int step: 0
            property bool forward: true
            property real enteredAt: -Infinity
            property real leftAt: NaN
            readonly property bool leaving: !isNaN(leftAt)
            readonly property real progress: OnboardingMotion.stepProgressAt(enteredAt, card.reduceMotion, Motion.now)
            readonly property alias page: pageLoader.item
            x: 32 + (leaving ? 0 : OnboardingMotion.pageOffsetAt(progress, forward, card.reduceMotion))
            y: 8
            width: card.content.width - 64
            height: card.content.height - 8
            opacity: leaving ? OnboardingMotion.leavingOpacityAt(leftAt, card.reduceMotion, Motion.now)
                             : Math.max(0, Math.min(1, progress))
            ComponentHost {
                id: pageLoader
                width: parent.width
                fillsHeight: false
                sourceComponent: frame.step === 0 ? welcomePage : frame.step === 1 ? accessPage : firstScanPage
            }
            // A page that has faded out goes.
            onOpacityChanged: if (leaving && opacity <= 0) frame.destroy()
            MotionHold {
                running: frame.leaving || !OnboardingMotion.stepSettledAt(frame.enteredAt, card.reduceMotion, Motion.now)
            }
        }
    }

    function showStep(animated) {
        if (currentPage) {
            currentPage.leftAt = Motion.now
            currentPage.z = 0
        }
        currentPage = pageFrame.createObject(content, {
            step: card.step,
            forward: controller ? controller.forward : true,
            enteredAt: animated ? Motion.now : -Infinity,
            z: 1
        })
    }
    onStepChanged: showStep(true)
    Component.onCompleted: showStep(false)
}

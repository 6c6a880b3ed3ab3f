// The main window: the boot screen until the application state exists, then
// the main content, both under the launch animation, which plays once, when
// the window first comes on screen (at once for an ordinary launch; after a
// background or bridge launch when the user opens the window). The keys of
// the application's commands (Ctrl+W, Ctrl+Q, Ctrl+, …) work on both, and
// both have the primary menu. Its report entries open the Support page, or a
// report sheet while the index is not open.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velmora.Design
import Velmora.State
import Velmora.Features.Support
import Velmora.Features.Onboarding
import Velmora.Features.WhatsNew

ApplicationWindow {
    id: window
    title: "Velmora"
    width: 1280
    height: 820
    minimumWidth: 1000
    minimumHeight: 680
    color: Theme.colors.page
    visible: false

    // Set by the application: the shared index boot and the application controller.
    property IndexBoot boot: null
    property var app: null  // untyped: the application, which lies above the shell

    SplashGate {
        objectName: "splashGate"
        anchors.fill: parent
        splashEnabled: window.visible
        ComponentHost {
            anchors.fill: parent
            focus: true
            sourceComponent: window.boot && window.boot.state ? mainContent : bootView
        }
        // The disk watch's notices when no notification service shows them.
        WatchToastOverlay {
            anchors.fill: parent
        }
    }
    Component {
        id: bootView
        IndexBootView {
            boot: window.boot
            commands: window.app ? window.app.commands : null
        }
    }
    Component {
        id: mainContent
        // The welcome guide lies over the main content while it shows, and
        // What's New over both.
        WhatsNewOverlay {
            id: whatsNew
            objectName: "whatsNewOverlay"
            controller: window.app ? WhatsNewController : null
            MainContentView {
                objectName: "mainContentView"
                anchors.fill: parent
                appState: window.boot.state
                commands: window.app ? window.app.commands : null
                onOpenSettings: if (window.app) window.app.showSettings()
                Accessible.ignored: guide.shown || whatsNew.shown
            }
            OnboardingOverlay {
                id: guide
                objectName: "onboardingOverlay"
                anchors.fill: parent
                controller: window.app ? window.app.onboarding : null
                appState: window.boot.state
                keysEnabled: !whatsNew.shown
                Accessible.ignored: whatsNew.shown
            }
        }
    }

    CommandShortcuts { commands: window.app ? window.app.commands : null }

    // The report commands: the Support page once the index is open, a sheet before.
    Connections {
        target: window.app ? window.app.commands : null
        function onReportRequested(category) {
            SupportController.present(category, window.boot ? window.boot.state : null)
        }
    }
    ReportProblemSheet {
        model: SupportController.model
        onCloseRequested: SupportController.closeSheet()
    }
}

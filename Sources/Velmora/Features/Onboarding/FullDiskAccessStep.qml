// The guide's access page, shown only with the three-step list: the access
// drawing (granted once the probe says so), the title with its info, the
// live status (`status`, the last probe result: "granted", "denied",
// "unknown", or "" before the first), and the ways to grant access. The page
// describes a macOS facility, so its texts are the macOS ones, shown through
// the controller's word table. There is no settings link here, so "Open
// System Settings" stays hidden.
import QtQuick
import Velmora.Platform
import Velmora.Design
import Velmora.Features.Onboarding

Column {
    id: page
    objectName: "fullDiskAccessStep"
    property string status: ""
    property OnboardingController controller: null
    readonly property var pills: ({  // untyped: a JavaScript object
        "granted": { text: "granted", tone: "ok", symbol: "checkmark" },
        "denied": { text: "waiting", tone: "warn", symbol: "lock.fill" },
        "unknown": { text: "cannot tell", tone: "grey", symbol: "questionmark" },
        "": { text: "checking", tone: "grey", symbol: "" }
    })
    readonly property var pill: pills[status] || pills[""]  // untyped: a JavaScript object
    // Reading closeHelp ties each text to a change of the word table.
    function words(text) { return controller ? (controller.closeHelp, controller.adapt(text)) : text }
    spacing: 16

    IllustrationStage {
        objectName: "accessStage"
        width: page.width
        height: 232
        FullDiskAccessIllustration {
            granted: page.status === "granted"
            // The settings it shows exist on a Mac only.
            description: page.words("macOS") === "macOS"
                ? "In System Settings, switch on Velmora under Full Disk Access to open Mail, Messages and backups to the scan."
                : ""
        }
    }

    Item {
        width: page.width
        height: Math.max(heading.implicitHeight, statusGroup.height + 6)
        StepTitle {
            id: heading
            width: parent.width - statusGroup.width - 8
            title: "Allow Full Disk Access"
            message: "So your totals include Mail, Messages and backups."
            info: page.words("macOS hides Mail, Messages, Safari, other apps' containers and backups from every app until you allow Full Disk Access. Without it Velmora still scans, but those folders count as unreadable and your totals come out low. Velmora reads sizes and dates only; it never opens file contents. It is optional: you can continue without it and come back from Velmora > Welcome Guide.")
        }
        Row {
            id: statusGroup
            objectName: "accessStatus"
            x: parent.width - width
            y: 6
            spacing: 8
            LedgerLoader {
                objectName: "accessLoader"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.status !== "granted"
                size: "custom"
                side: 16
                label: "Checking access"
            }
            Pill {
                objectName: "accessPill"
                anchors.verticalCenter: parent.verticalCenter
                text: page.pill.text
                tone: page.pill.tone
                systemImage: page.pill.symbol
            }
            // The status change eases in over 0.2 s, also under reduce motion.
            NumberAnimation on opacity {
                id: statusFade
                objectName: "statusFade"
                running: false
                from: 0.35
                to: 1
                duration: 200
                easing.type: Easing.OutCubic
            }
        }
    }

    Item {
        width: page.width
        height: 30
        Row {
            x: parent.width - width
            height: parent.height
            spacing: 10
            DraggableAppIcon {
                anchors.verticalCenter: parent.verticalCenter
                path: page.controller ? page.controller.appPath : ""
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Not listed? Drag this in."
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            InfoButton {
                objectName: "addVelmoraInfo"
                anchors.verticalCenter: parent.verticalCenter
                help: "How to add Velmora"
                title: "Add Velmora"
                arrowEdge: "bottom"
                paragraphs: [page.words("In System Settings open Privacy & Security > Full Disk Access. Not in the list? Click + and pick this app, or drag the icon in."),
                             "`" + (page.controller ? page.controller.appPathShown : "") + "`"]
            }
            SecondaryButton {
                objectName: "revealApp"
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 26
                sidePadding: 10
                text: page.words("Reveal in Finder")
                onClicked: if (page.controller) FileManagerReveal.reveal(page.controller.appPath)
            }
        }
    }

    onStatusChanged: statusFade.restart()
}

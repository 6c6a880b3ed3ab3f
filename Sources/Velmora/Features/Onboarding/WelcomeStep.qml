// The guide's first page: the feature tour, and under it the mark, the
// wordmark and one line.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: step
    objectName: "welcomeStep"
    property OnboardingController controller: null
    property alias tour: tour
    implicitHeight: column.implicitHeight + 6

    Column {
        id: column
        y: 6
        width: parent.width
        spacing: 22
        WelcomeTour {
            id: tour
            width: parent.width
            height: 290
            texts: function (feature) {
                return step.controller ? step.controller.featureTexts(feature) : { title: "", line: "", detail: "" }
            }
        }
        Row {
            spacing: 14
            LedgerMark {
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                preset: "final"
                ink: "brand"
                Accessible.ignored: true
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Wordmark { size: 26; tone: "onDark"; trackingEm: -0.035 }
                Text {
                    text: "See what fills your disk. Free space without guessing."
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                }
            }
        }
    }
}

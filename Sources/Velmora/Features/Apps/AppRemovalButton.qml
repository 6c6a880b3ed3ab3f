// "Review & reclaim" for one application: starts the review of its removal
// (the reclaim sheet opens when the plan is ready); disabled, with the inline
// loader before its text, while that plan is being built.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Apps

PrimaryButton {
    id: button
    required property VelmoraAppState appState
    property string bundleId: ""
    property string displayName: ""
    readonly property alias review: review

    AppRemovalReview {
        id: review
        appState: button.appState
        bundleId: button.bundleId
        displayName: button.displayName
    }

    objectName: "appRemovalButton"
    tone: "accent"
    text: qsTr("Review & reclaim")
    enabled: !review.building
    implicitWidth: content.implicitWidth + 24
    ToolTip.visible: hovering
    ToolTip.delay: 600
    ToolTip.text: qsTr("Remove %1 and its leftovers. Opens the reclaim preview; nothing moves until you confirm there.").arg(review.shownName)
    Accessible.name: text

    contentItem: contentHolder
    // Declared outside contentItem, so that the row keeps its id.
    Item {
        id: contentHolder
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            LedgerLoader {
                objectName: "buildingLoader"
                anchors.verticalCenter: parent.verticalCenter
                visible: review.building
                size: "inline"
                label: qsTr("Loading")
            }
            ButtonLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                symbol: "chevron.right"
                symbolTrailing: true
                symbolSize: 10
                color: "white"
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }

    onClicked: review.review(false)
}

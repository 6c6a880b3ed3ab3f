// The sidebar's update row: the update banner in its short form with its
// action, shown only while the update phase has a banner title (an update is
// available, downloading or ready). Phase changes ease in unless motion is
// reduced.
import QtQuick
import QtQuick.Controls.Basic
import Velmora

Item {
    id: row
    property var updater: UpdaterController
    readonly property bool shown: updater.bannerTitle !== ""

    visible: shown || opacity > 0
    opacity: shown ? 1 : 0
    implicitHeight: shown ? banner.implicitHeight : 0
    Behavior on opacity {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: banner
        objectName: "updateBanner"
        width: parent.width
        implicitHeight: 36
        radius: 10
        color: Theme.colors.accentSoft
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: action.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: row.updater.bannerTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.accentText
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        SecondaryButton {
            id: action
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: row.updater.bannerAction !== ""
            text: row.updater.bannerAction
            onClicked: row.updater.performBannerAction()
        }
    }
}

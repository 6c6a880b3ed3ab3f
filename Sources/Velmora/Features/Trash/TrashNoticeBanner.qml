// The outcome of the last restore or emptying: its pill and sentence, the
// free-space figure once emptying has an after reading, the two ways out of
// a refused emptying, and a dismiss button.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Reclaim
import Velmora.Features.Trash

Card {
    id: banner
    // The page's TrashPageModel.
    property TrashPageModel trashPage
    readonly property var notice: trashPage ? trashPage.banner : ({})  // untyped: a JavaScript object
    padding: 12
    visible: notice.shown === true

    RowLayout {
        width: parent.width
        spacing: 10
        Pill {
            objectName: "noticePill"
            text: banner.notice.pill || ""
            tone: banner.notice.tone || "grey"
            systemImage: banner.notice.symbol || ""
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: banner.notice.kind === "failed"
            visible: text !== ""
            text: banner.notice.text || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        InfoButton {
            visible: (banner.notice.help || "") !== ""
            help: qsTr("How to allow it")
            paragraphs: [banner.notice.help || ""]
        }
        Item {
            visible: banner.notice.showsFigure === true || banner.notice.kind === "permissionDenied"
            Layout.preferredWidth: 6
        }
        FreeSpaceFigure {
            objectName: "noticeFigure"
            visible: banner.notice.showsFigure === true
            content: banner.trashPage ? banner.trashPage.freeSpace : ({})
        }
        SecondaryButton {
            visible: (banner.notice.settingsButton || "") !== ""
            text: banner.notice.settingsButton || ""
            buttonHeight: 26
            sidePadding: 10
        }
        SecondaryButton {
            objectName: "openTrashButton"
            visible: banner.notice.kind === "permissionDenied"
            text: qsTr("Open Trash")
            buttonHeight: 26
            sidePadding: 10
            onClicked: banner.trashPage.openTrash()
        }
        Item { Layout.fillWidth: banner.notice.kind !== "failed" }
        IconButton {
            objectName: "dismissNotice"
            symbol: "xmark"
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Dismiss")
            onClicked: banner.trashPage.dismissNotice()
        }
    }
}

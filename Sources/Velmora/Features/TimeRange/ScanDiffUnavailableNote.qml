// The note where no earlier scan of the same folders exists to compare with.
import QtQuick
import Velmora.Design

Row {
    spacing: 6
    Pill {
        anchors.verticalCenter: parent.verticalCenter
        tone: "grey"
        systemImage: "arrow.left.arrow.right"
        text: qsTr("Since previous scan")
    }
    InfoButton {
        objectName: "scanDiffInfo"
        anchors.verticalCenter: parent.verticalCenter
        help: qsTr("About Since previous scan")
        paragraphs: [qsTr("Rescan the same folders later to see which folders grew or shrank since this scan. Deleted files only show in that comparison.")]
    }
}

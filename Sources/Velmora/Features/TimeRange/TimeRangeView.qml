// The space added over a range of dates: the section's page, so far its header alone.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Time Range")
    }
}

// The guide's access page, shown with the three-step list (its drawing and
// controls come with the welcome pages); `status` is the last probe result.
import QtQuick
import Velmora

Item {
    objectName: "fullDiskAccessStep"
    // "granted", "denied", "unknown", or "" before the first result.
    property string status: ""
    implicitHeight: 420
}

// The guide's first page (its tour and mark come with the welcome pages).
import QtQuick
import Velmora

Item {
    objectName: "welcomeStep"
    implicitHeight: 420
}

// The shared record of ScanCardMatch on one page: the card that last took
// the scan's place, its scene rectangle, and the clock time that card went
// away (-1 while it is shown).
import QtQuick

QtObject {
    property Item owner: null
    property rect frame: Qt.rect(0, 0, 0, 0)
    property real leftAt: -1
}

// The loader of the scan card's disclosures. It holds what they read and
// hands their clicks back; the disclosures reach it as their parent.
import QtQuick
import Velmora.Features.Overview

Loader {
    property ScanProgressModel scan
    property bool logExpanded: false
    property bool failuresExpanded: false
    signal logToggled()
    signal failuresToggled()
}

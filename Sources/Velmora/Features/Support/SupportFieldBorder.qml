// The plate behind a report field: the code background in a rounded frame
// whose line is red while the field's text is invalid, the accent while it
// has focus, else the strong line.
import QtQuick
import Velmora.Design

Rectangle {
    property bool invalid: false
    property bool focused: false

    radius: 9
    color: Theme.colors.codeBackground
    border.width: 1
    border.color: invalid ? Qt.rgba(Theme.colors.danger.r, Theme.colors.danger.g, Theme.colors.danger.b, 0.6)
                          : focused ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.7)
                                    : Theme.colors.lineStrong
}

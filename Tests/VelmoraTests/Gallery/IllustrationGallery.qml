// The illustration kit, for scripts/screenshots.sh: the stage at two sizes,
// each with a row of tiles lit 0, 0.25, 0.5, 0.75 and 1 and the ramp along
// it in eleven steps below.
import QtQuick
import QtQuick.Window
import Velmora.Design

Window {
    id: window
    width: 760
    height: 560
    color: Theme.colors.page

    Column {
        x: 20
        y: 20
        spacing: 20
        Repeater {
            model: [{ w: 720, h: 300 }, { w: 360, h: 200 }]
            IllustrationStage {
                width: modelData.w
                height: modelData.h
                // Here the stage lies on the page, not on an elevated card.
                backdrop: window.color
                Column {
                    anchors.centerIn: parent
                    spacing: 14
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        Repeater {
                            model: 5
                            IllustrationTile {
                                width: 40
                                height: 40
                                cornerRadius: 9
                                color: IllustrationInk.tileColor(index, index / 4)
                            }
                        }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Repeater {
                            model: 11
                            IllustrationTile {
                                width: 18
                                height: 18
                                cornerRadius: 5
                                color: IllustrationInk.alongColor(index / 10)
                            }
                        }
                    }
                }
            }
        }
    }
}

// The preview window opened from a Time Range file row: the row menu's
// "Preview" item puts the row's file (a picture the world writes) in the
// application's one preview window, which this scene is.
import QtQuick
import Velmora.Features.QuickLook
import Velmora.Features.TimeRange
import VelmoraFakes

QuickLookWindow {
    id: window
    LargeFilesWorld { id: world }
    FileRowMenu {
        id: rowMenu
        path: world.preview("image").path
    }
    Component.onCompleted: rowMenu.itemAt(1).triggered()
}

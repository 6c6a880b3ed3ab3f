// The preview window for scripts/screenshots.sh: a picture, a launcher's
// text (never run), a video (its icon and facts), the same video with the
// frame the desktop's thumbnail cache holds, and a FIFO named x.txt, which
// shows the icon.
import QtQuick
import Velmora.Features.QuickLook
import VelmoraFakes

QuickLookWindow {
    id: window
    // image, text, video, video-frame, icon.
    property string scene: "image"
    LargeFilesWorld { id: world }
    controller: world.preview(scene)
}

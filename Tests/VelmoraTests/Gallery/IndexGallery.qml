// The Settings window's Index tab in one phase of its model, for
// scripts/screenshots.sh: loading, worth compacting (blue pill), worth it
// without the hint (grey pill), nothing worth it, a scan running, the
// confirmation, compacting, done, a failed compaction, a failed read.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Settings
import VelmoraFakes

Window {
    id: window
    property string scene: "worth"
    width: 640
    height: 460
    color: Theme.colors.page

    IndexWorld { id: world }

    IndexSettingsContent {
        model: world.model
        subtitle: "Scan results Velmora keeps on this computer"
        info: "Velmora keeps every scan in one index on this computer."
    }

    Component.onCompleted: {
        if (scene === "grey")
            world.show("ready", 1.5e9, 10e9)
        else if (scene === "nothing")
            world.show("nothing", 0.3e9, 10e9)
        else
            world.show(scene)
    }
}

// The coding-agent plugin card over the shared plugin and AI client models
// (or the given plugin model): each showing refreshes the plugin states.
import QtQuick
import Velmora.Features.AgentAccess

AgentPluginCardContent {
    id: pluginCard
    property alias model: controller.model
    rows: controller.rows

    AgentPluginCardController { id: controller }

    onVisibleChanged: if (visible) controller.shown()
    Component.onCompleted: if (visible) controller.shown()
    onInstall: (tool) => controller.install(tool)
    onRemove: (tool) => controller.remove(tool)
    onDismiss: (tool) => controller.dismiss(tool)
}

// The disk watch card on the Overview: its view over the application state's
// disk watch and startup volume. The model follows the watch; the card's
// actions go to the watch (events, notifications, thresholds) and its
// settings link asks its holder for the Settings window. Each time the card
// comes on screen the notification permission is read again and the watch's
// figures reloaded. With `fillsHeight` it takes the height it is given
// (beside the storage trend card), else its own.
import QtQuick
import Velmora.State
import Velmora.Features.DiskWatch

DiskWatchCardView {
    id: card
    required property VelmoraAppState appState
    readonly property alias adapter: adapter

    model: adapter.model
    editRequest: adapter.editRequest

    DiskWatchCardModel {
        id: adapter
        appState: card.appState
        visibleOnScreen: card.onScreen
    }

    onOpenEvent: (eventId) => adapter.openEvent(eventId)
    onTurnOn: adapter.turnOn()
    onCommit: (drag) => adapter.commit(drag)
}

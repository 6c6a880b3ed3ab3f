// The Ask page for the gallery: the whole section over the real page and
// filter card in each of the world's states (no scan, the examples, the
// preview, a filter search loading, with picks, stopped, over desktop search
// or with nothing found, a built-in answer, no match with and without
// clients, a cloud answer with its tool calls). The services are fakes and
// the clocks are frozen.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Ask
import VelmoraFakes

Window {
    id: window
    property string scene: "noscan"
    width: 1280
    height: 1000
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AskPageWorld { id: world; scene: window.scene }

    AskView {
        anchors.fill: parent
        page: world.page
        filterPresenter: world.card
    }
}

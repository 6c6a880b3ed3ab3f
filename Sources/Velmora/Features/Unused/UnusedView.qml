// The items that show no sign of use: the section's header over its home
// view, or the page of one kind group, and the selection bar, fed by the
// page's state over the application state.
import QtQuick
import Velmora

Item {
    id: view
    property var appState: null
    readonly property alias pageModel: pageModel

    UnusedPageModel {
        id: pageModel
        appState: view.appState
    }
    UnusedHomeModel {
        id: homeModel
        page: pageModel
    }

    SectionPage {
        id: page
        visible: !kindPage.model.shown
        anchors.fill: parent
        anchors.bottomMargin: bar.visible ? bar.height : 0
        maxWidth: 1080

        ViewHeader {
            objectName: "pageHeader"
            width: parent.width
            title: qsTr("Unused")
            IconButton {
                objectName: "ruleInfo"
                symbol: "info.circle"
                Accessible.name: qsTr("The two-signal rule")
                onClicked: rules.visible ? rules.close() : rules.open()
                UnusedRulePopover { id: rules; y: parent.height + 6; x: parent.width - width }
            }
        }
        UnusedHomeView {
            width: parent.width
            model: homeModel
        }
    }

    UnusedKindPage {
        id: kindPage
        visible: model.shown
        anchors.fill: parent
        anchors.bottomMargin: bar.visible ? bar.height : 0
        pageModel: view.pageModel
        appState: view.appState
    }

    UnusedSelectionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        home: homeModel
        visible: !homeModel.isEmpty
    }
}

// The four filter menus of the Large Files page (size, age by the chosen
// date, type, folder) and Reset while the filter differs from the default.
// A checked entry carries a check mark; every choice writes the model's
// filter through the controller, which then loads.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmora

Item {
    id: filterRow
    property var controller: null
    implicitHeight: 30

    component Choice: ClosureMenuItem {
        property bool on: false
        symbol: on ? "checkmark" : ""
    }

    Row {
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter

        FilterMenu {
            objectName: "sizeMenu"
            title: qsTr("Size")
            value: filterRow.controller.sizeValue
            Repeater {
                model: filterRow.controller.sizeItems
                Choice {
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setMinSize(index) }
                }
            }
        }
        FilterMenu {
            id: ageMenu
            objectName: "ageMenu"
            title: filterRow.controller.ageTitle
            value: filterRow.controller.ageValue
            Repeater {
                model: filterRow.controller.ageItems
                Choice {
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setAge(index) }
                }
            }
            MenuSeparator {}
            Repeater {
                model: filterRow.controller.dateFieldItems
                Choice {
                    objectName: index === 1 ? "byModified" : "byAdded"
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setDateField(index) }
                }
            }
        }
        FilterMenu {
            objectName: "kindMenu"
            title: qsTr("Type")
            value: filterRow.controller.kindValue
            Repeater {
                model: filterRow.controller.kindItems
                Choice {
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setKind(index - 1) }
                }
            }
        }
        FilterMenu {
            id: scopeMenu
            objectName: "scopeMenu"
            title: qsTr("In")
            value: filterRow.controller.scopeLabel
            property var folders: []
            onOpening: folders = filterRow.controller.scopeItems()
            Choice {
                text: qsTr("Everywhere")
                on: filterRow.controller.scopeEverywhere
                handler: function() { filterRow.controller.setScope("") }
            }
            MenuSeparator {}
            Repeater {
                model: scopeMenu.folders
                Choice {
                    objectName: "scope_" + modelData.text
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setScope(modelData.path) }
                }
            }
            MenuSeparator {}
            ClosureMenuItem {
                objectName: "chooseFolder"
                text: qsTr("Choose folder...")
                handler: function() { folderDialog.open() }
            }
        }
    }

    SecondaryButton {
        objectName: "resetButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: filterRow.controller.isFiltered
        text: qsTr("Reset")
        buttonHeight: 30
        sidePadding: 12
        onClicked: filterRow.controller.resetFilter()
    }

    FolderDialog {
        id: folderDialog
        acceptLabel: qsTr("Choose")
        onAccepted: if (selectedFolder.toString() !== "") filterRow.controller.setScope(selectedFolder.toString())
        onVisibleChanged: visible ? ModalPopups.opened(folderDialog) : ModalPopups.closed(folderDialog)
    }
    Component.onDestruction: ModalPopups.closed(folderDialog)
}

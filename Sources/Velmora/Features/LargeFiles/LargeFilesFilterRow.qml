// The four filter menus of the Large Files page (size, age by the chosen
// date, type, folder) and Reset while the filter differs from the default.
// A checked entry carries a check mark; every choice writes the model's
// filter through the controller, which then loads.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQml.Models
import Velmora.Design
import Velmora.Features.LargeFiles

Item {
    id: filterRow
    property LargeFilesController controller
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
            Choice {
                text: filterRow.controller.sizeItems[0].text
                on: filterRow.controller.sizeItems[0].checked
                handler: function() { filterRow.controller.setMinSize(0) }
            }
            Choice {
                text: filterRow.controller.sizeItems[1].text
                on: filterRow.controller.sizeItems[1].checked
                handler: function() { filterRow.controller.setMinSize(1) }
            }
            Choice {
                text: filterRow.controller.sizeItems[2].text
                on: filterRow.controller.sizeItems[2].checked
                handler: function() { filterRow.controller.setMinSize(2) }
            }
            Choice {
                text: filterRow.controller.sizeItems[3].text
                on: filterRow.controller.sizeItems[3].checked
                handler: function() { filterRow.controller.setMinSize(3) }
            }
        }
        FilterMenu {
            id: ageMenu
            objectName: "ageMenu"
            title: filterRow.controller.ageTitle
            value: filterRow.controller.ageValue
            Choice {
                text: filterRow.controller.ageItems[0].text
                on: filterRow.controller.ageItems[0].checked
                handler: function() { filterRow.controller.setAge(0) }
            }
            Choice {
                text: filterRow.controller.ageItems[1].text
                on: filterRow.controller.ageItems[1].checked
                handler: function() { filterRow.controller.setAge(1) }
            }
            Choice {
                text: filterRow.controller.ageItems[2].text
                on: filterRow.controller.ageItems[2].checked
                handler: function() { filterRow.controller.setAge(2) }
            }
            Choice {
                text: filterRow.controller.ageItems[3].text
                on: filterRow.controller.ageItems[3].checked
                handler: function() { filterRow.controller.setAge(3) }
            }
            MenuSeparator {}
            Choice {
                    objectName: "byAdded"
                text: filterRow.controller.dateFieldItems[0].text
                on: filterRow.controller.dateFieldItems[0].checked
                handler: function() { filterRow.controller.setDateField(0) }
            }
            Choice {
                    objectName: "byModified"
                text: filterRow.controller.dateFieldItems[1].text
                on: filterRow.controller.dateFieldItems[1].checked
                handler: function() { filterRow.controller.setDateField(1) }
            }
        }
        FilterMenu {
            objectName: "kindMenu"
            title: qsTr("Type")
            value: filterRow.controller.kindValue
            Choice {
                text: filterRow.controller.kindItems[0].text
                on: filterRow.controller.kindItems[0].checked
                handler: function() { filterRow.controller.setKind(-1) }
            }
            MenuSeparator {}
            Choice {
                text: filterRow.controller.kindItems[1].text
                on: filterRow.controller.kindItems[1].checked
                handler: function() { filterRow.controller.setKind(0) }
            }
            Choice {
                text: filterRow.controller.kindItems[2].text
                on: filterRow.controller.kindItems[2].checked
                handler: function() { filterRow.controller.setKind(1) }
            }
            Choice {
                text: filterRow.controller.kindItems[3].text
                on: filterRow.controller.kindItems[3].checked
                handler: function() { filterRow.controller.setKind(2) }
            }
            Choice {
                text: filterRow.controller.kindItems[4].text
                on: filterRow.controller.kindItems[4].checked
                handler: function() { filterRow.controller.setKind(3) }
            }
            Choice {
                text: filterRow.controller.kindItems[5].text
                on: filterRow.controller.kindItems[5].checked
                handler: function() { filterRow.controller.setKind(4) }
            }
            Choice {
                text: filterRow.controller.kindItems[6].text
                on: filterRow.controller.kindItems[6].checked
                handler: function() { filterRow.controller.setKind(5) }
            }
        }
        FilterMenu {
            id: scopeMenu
            objectName: "scopeMenu"
            title: qsTr("In")
            value: filterRow.controller.scopeLabel
            property var folders: []  // untyped: a JavaScript array
            onOpening: folders = filterRow.controller.scopeItems()
            // The home folders that exist, after "Everywhere" and its divider.
            Instantiator {
                model: scopeMenu.folders
                delegate: Choice {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "scope_" + modelData.text
                    text: modelData.text
                    on: modelData.checked
                    handler: function() { filterRow.controller.setScope(modelData.path) }
                }
                onObjectAdded: (index, object) => scopeMenu.menu.insertItem(2 + index, object)
                onObjectRemoved: (index, object) => scopeMenu.menu.removeItem(object)
            }
            Choice {
                text: qsTr("Everywhere")
                on: filterRow.controller.scopeEverywhere
                handler: function() { filterRow.controller.setScope("") }
            }
            MenuSeparator {}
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
        onAccepted: if (String(selectedFolder) !== "") filterRow.controller.setScope(String(selectedFolder))
        onVisibleChanged: visible ? ModalPopups.opened(folderDialog) : ModalPopups.closed(folderDialog)
    }
    Component.onDestruction: ModalPopups.closed(folderDialog)
    DialogBackdrop { objectName: "folderBackdrop"; shown: folderDialog.visible }
}

// Every window state of the gallery loads: the main and Settings windows
// over a boot in each phase, before and after the state exists.
import QtQuick
import QtTest
import VelmoraFakes

Item {
    id: root

    FakeBoot { id: boot }
    FakeAppState { id: appState; currentScanId: "7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11"; scanCount: 3 }

    TestCase {
        name: "Windows"

        function makeWindow(file) {
            var component = Qt.createComponent("qrc:/Velmora/Shell/" + file + ".qml")
            compare(component.status, Component.Ready, component.errorString())
            var window = component.createObject(null, { boot: boot })
            verify(window !== null)
            return window
        }

        function test_windows_data() {
            return [
                { tag: "main booting", file: "Main", ready: false, retry: false },
                { tag: "main needs space", file: "Main", ready: false, retry: true },
                { tag: "main ready", file: "Main", ready: true, retry: false },
                { tag: "settings booting", file: "SettingsWindow", ready: false, retry: false },
                { tag: "settings ready", file: "SettingsWindow", ready: true, retry: false }
            ]
        }
        function test_windows(data) {
            boot.canRetry = data.retry
            boot.state = data.ready ? appState : null
            boot.changed()
            var window = makeWindow(data.file)
            window.visible = true
            tryVerify(function() { return window.visible })
            if (data.file === "SettingsWindow")
                compare(window.width, data.ready ? 640 : 420)
            window.destroy()
        }
    }
}

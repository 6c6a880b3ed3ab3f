// The command box of the explain panels: the command in the code colour on
// its padded background, wrapping anywhere within its width, hidden while
// empty, and selectable in full for copying though not editable.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 400
    height: 300

    Component { id: boxComponent; CommandBox { width: 200 } }

    TestCase {
        name: "CommandBox"
        when: windowShown

        function test_emptyIsHidden() {
            const box = createTemporaryObject(boxComponent, root)
            verify(!box.visible)
            box.text = "docker image prune -a"
            verify(box.visible)
        }

        function test_drawsAndWraps() {
            const box = createTemporaryObject(boxComponent, root, { text: "docker" })
            compare(box.color, Theme.colors.code)
            compare(box.font.family, Theme.fonts.mono.family)
            compare(box.children[0].color, Theme.colors.codeBackground)
            compare(box.children[0].radius, 6)
            compare(box.children[0].width, box.width)
            compare(box.children[0].height, box.height)
            compare(box.height, box.contentHeight + 10)
            const oneLine = box.height
            box.text = "/usr/local/bin/docker-credential-helper-with-a-very-long-name --prune --all --force"
            verify(box.height > oneLine)
            verify(box.contentWidth <= box.width - 16)
        }

        function test_selectableNotEditable() {
            const line = "/usr/bin/docker volume prune -a -f"
            const box = createTemporaryObject(boxComponent, root, { text: line })
            verify(box.readOnly && box.selectByMouse)
            box.selectAll()
            compare(box.selectedText, line)
            box.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(box.text, line)
        }
    }
}

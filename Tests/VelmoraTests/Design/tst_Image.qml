// An Image loads and shows under the sanitizers: Qt's own allocations for it
// are the only leaks the suppressions cover.
import QtQuick
import QtTest

Item {
    width: 64
    height: 64

    Image {
        id: image
        source: "swatch.png"
    }

    TestCase {
        name: "Image"
        when: windowShown

        function test_imageLoads() {
            tryCompare(image, "status", Image.Ready)
            compare(image.sourceSize.width, 4)
        }
    }
}

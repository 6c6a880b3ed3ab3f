// The "Review & reclaim" button of the Docker panel's rows: it asks for the
// row's plan and deletes nothing itself.
import QtQuick
import Velmora.Design
import Velmora.Features.DevCaches

SecondaryButton {
    objectName: "reviewButton"
    text: DockerRowTexts.reviewTitle()
    symbol: "chevron.right"
    symbolTrailing: true
    buttonHeight: 30
    sidePadding: 12
}

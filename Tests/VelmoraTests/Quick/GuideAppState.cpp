// The guide's stand-in application state.
#include "GuideAppState.hpp"

namespace velmora::test {

void GuideAppState::startQuickScan() {
    ++quickScans;
    if (compacting) {
        failure = QStringLiteral("The index is being compacted. Try again when it finishes.");
    } else if (!isScanning) {
        isScanning = true;
    }
    Q_EMIT changed();
}

}  // namespace velmora::test

// The folder scan's check.
#include "Shell/Toolbar/ScanFolderPicker.hpp"

#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

std::string ScanFolderPicker::refusalTitle() {
    return L10n::tr("Velmora cannot scan this folder");
}

std::optional<std::string> ScanFolderPicker::refusal(const VelmoraAppState& state,
                                                     const std::string& folder) {
    try {
        // Only the check: the scan checks its roots again when it starts.
        (void)VelmoraAppState::scanScope({folder}, state.volumesReader());
    } catch (...) {
        return describeError(std::current_exception());
    }
    return std::nullopt;
}

std::optional<std::string> ScanFolderPicker::checkAndScan(VelmoraAppState& state, const std::string& folder) {
    auto refused = refusal(state, folder);
    if (!refused) state.startScan({folder}, ScanRequest::automatic);
    return refused;
}

}  // namespace velmora

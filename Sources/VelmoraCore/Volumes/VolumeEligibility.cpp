/*
 * Decides whether a mounted volume may be scanned and builds the sorted picker rows from that.
 * choices() calls refusal() for the volumes it keeps, so a refused drive stays in the list
 * together with its reason.
 */
#include "Volumes/VolumeEligibility.hpp"

#include <algorithm>

#include "Platform/NaturalOrder.hpp"
#include "Volumes/TimeMachineDetection.hpp"

namespace velmora::VolumeEligibility {

// Order picks the reason shown: a network drive holding a backup is refused as a backup. A startup
// volume whose check failed skips "unchecked" and falls through to the later reasons.
std::optional<VolumeRefusal> refusal(const MountedVolume& volume) {
    if (auto signal = TimeMachineDetection::signal(volume)) return VolumeRefusal::timeMachine(*signal);
    if (volume.timeMachineCheckFailed && !volume.isBootOrSystem()) return VolumeRefusal::unchecked();
    if (volume.isNetwork()) return VolumeRefusal::network();
    if (volume.isBootOrSystem()) return VolumeRefusal::startupDisk();
    return std::nullopt;
}

std::vector<VolumeChoice> choices(const std::vector<MountedVolume>& volumes) {
    std::vector<VolumeChoice> result;
    for (const auto& v : volumes) {
        if (v.isBrowsable && !v.isBootOrSystem()) result.push_back(VolumeChoice{v, refusal(v)});
    }
    NaturalOrder order;
    std::stable_sort(result.begin(), result.end(), [&](const VolumeChoice& a, const VolumeChoice& b) {
        // Eligibility outranks the name, so an eligible "Zeta" precedes a refused "Alpha". The
        // stable sort leaves volumes whose names tie in their mounted order.
        if (a.isEligible() != b.isEligible()) return a.isEligible();
        return order.less(a.volume.name, b.volume.name);
    });
    return result;
}

}  // namespace velmora::VolumeEligibility

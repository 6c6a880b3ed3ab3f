// Why a mounted volume may not be picked for a drive scan, in the words the
// user sees.
#pragma once

#include <optional>
#include <string>

#include "Model/PlatformWords.hpp"
#include "Volumes/TimeMachineSignal.hpp"

namespace velmora {

struct VolumeRefusal {
    enum class Kind { timeMachine, unchecked, network, startupDisk };

    Kind kind = Kind::unchecked;
    std::optional<TimeMachineSignal> signal;  // for timeMachine only

    static VolumeRefusal timeMachine(TimeMachineSignal signal) { return {Kind::timeMachine, signal}; }
    static VolumeRefusal unchecked() { return {Kind::unchecked, std::nullopt}; }
    static VolumeRefusal network() { return {Kind::network, std::nullopt}; }
    static VolumeRefusal startupDisk() { return {Kind::startupDisk, std::nullopt}; }

    bool operator==(const VolumeRefusal&) const = default;

    // The texts in the words of `words` (this system's by default).
    std::string title(const PlatformWords& words = PlatformWords::system()) const;
    std::string detail(const PlatformWords& words = PlatformWords::system()) const;
};

}  // namespace velmora

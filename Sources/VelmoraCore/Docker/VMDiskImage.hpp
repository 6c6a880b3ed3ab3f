// A measured disk image of a container engine's Linux machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct VMDiskImage {
    enum class Engine { dockerDesktop, orbStack, colima };

    Engine engine = Engine::dockerDesktop;
    std::string path;
    int64_t apparentBytes = 0;   // the file's length
    int64_t allocatedBytes = 0;  // allocated 512-byte blocks times 512
    std::string displayName;

    static std::string engineText(Engine engine);
    static std::optional<Engine> engineFromText(std::string_view text);

    bool operator==(const VMDiskImage&) const = default;
};

}  // namespace velmora

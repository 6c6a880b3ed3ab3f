// A volume's saved mark in the file-system event history (a row of
// `watch_cursors`), where growth attribution replays from when the event's
// baseline sample carries no event id of its own.
#pragma once

#include <cstdint>
#include <string>

#include "Model/Date.hpp"

namespace velmora {

struct WatchCursor {
    std::string volumeUUID;
    std::uint64_t lastEventId = 0;
    Date updatedAt{};

    bool operator==(const WatchCursor&) const = default;
};

}  // namespace velmora

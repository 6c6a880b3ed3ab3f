/*
 * Turns event kinds into stored names and back; the parser compares against rawValue, so changing
 * a name there changes what it accepts.
 */
#include "DiskWatch/WatchEventKind.hpp"

namespace velmora {

std::string_view rawValue(WatchEventKind value) {
    switch (value) {
        case WatchEventKind::growth:
            return "growth";
        case WatchEventKind::lowFree:
            return "lowFree";
    }
    return {};
}

std::optional<WatchEventKind> watchEventKindFromRaw(std::string_view text) {
    for (auto value : allWatchEventKinds) {
        if (rawValue(value) == text) return value;
    }
    return std::nullopt;
}

}  // namespace velmora

// The boot phase's plain text.
#include "State/Boot/IndexBootPhase.hpp"

#include <fmt/format.h>

namespace velmora {

// Log wording, kept untranslated. The detail goes in unescaped, so one with line breaks, as
// IndexBoot::describe builds, spreads the log entry over several lines.
std::string IndexBootPhase::text() const {
    switch (kind) {
    case Kind::updating: return fmt::format("updating(estimatedSeconds: {:.1f})", estimatedSeconds);
    case Kind::needsSpace: return fmt::format("needsSpace(required: {}, available: {})", required, available);
    case Kind::failed: return fmt::format("failed(detail: \"{}\")", detail);
    case Kind::opening: return "opening";
    case Kind::ready: return "ready";
    }
    return "opening";
}

}  // namespace velmora

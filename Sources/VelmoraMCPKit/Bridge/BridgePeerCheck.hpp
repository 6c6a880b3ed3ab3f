// The check that the bridge server runs on each connection whose peer passed
// the user check: a verdict for a connected descriptor, run on the accept
// thread (so it must not block for long).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Bridge/BridgePeerPolicy.hpp"

namespace velmora {

struct BridgePeerCheck {
    using Verdict = BridgePeerPolicy::Verdict;

    std::function<Verdict(int fd)> verify;

    Verdict verdict(int fd) const { return verify(fd); }

    // Every peer of the user is served.
    static BridgePeerCheck none();
    // Peers signed by the given own team; without one (Linux), as none().
    static BridgePeerCheck codeSignature(const std::optional<std::string>& selfTeamID);
};

}  // namespace velmora

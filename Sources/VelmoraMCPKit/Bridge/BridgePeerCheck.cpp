/*
 * Builds the verdict function that the accept loop calls with each connected descriptor. With an
 * own team, the chain runs from a format test through the peer's code to
 * BridgePeerPolicy::decide().
 */
#include "Bridge/BridgePeerCheck.hpp"

#include "Bridge/CodeSignature.hpp"

namespace velmora {

BridgePeerCheck BridgePeerCheck::none() {
    return {[](int) { return Verdict::allowSameUserOnly(); }};
}

BridgePeerCheck BridgePeerCheck::codeSignature(const std::optional<std::string>& selfTeamID) {
    return {[selfTeamID](int fd) {
        if (!selfTeamID || selfTeamID->empty()) return Verdict::allowSameUserOnly();
        // Tested before requirement() puts the text between quotes, where a stray quote would
        // alter the expression.
        if (!BridgePeerPolicy::isTeamID(*selfTeamID)) {
            return Verdict::refuse("this app's team identifier is malformed");
        }
        const auto code = CodeSignature::peerCode(fd, BridgePeerPolicy::requirement(*selfTeamID));
        if (!code) return Verdict::refuse("could not read the peer's code signature");
        return BridgePeerPolicy::decide(selfTeamID, code->teamID, code->valid);
    }};
}

}  // namespace velmora

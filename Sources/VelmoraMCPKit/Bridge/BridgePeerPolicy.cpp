/*
 * Decides from two team identifiers and a validity flag, without touching a socket. decide()
 * settles the server's own identity first, then the peer's, and falls through to a refusal.
 */
#include "Bridge/BridgePeerPolicy.hpp"

namespace velmora::BridgePeerPolicy {

bool isTeamID(const std::string& text) {
    if (text.size() != 10) return false;
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::string requirement(const std::string& teamID) {
    return "anchor apple generic and certificate leaf[subject.OU] = \"" + teamID + "\"";
}

Verdict decide(const std::optional<std::string>& selfTeamID, const std::optional<std::string>& peerTeamID,
               bool peerValid) {
    if (!selfTeamID || selfTeamID->empty()) return Verdict::allowSameUserOnly();
    if (!isTeamID(*selfTeamID)) return Verdict::refuse("this app's team identifier is malformed");
    // An identifier from invalid code proves nothing, so validity comes before the comparison.
    if (!peerValid) return Verdict::refuse("peer is not signed by team " + *selfTeamID);
    // An absent peer team never equals the set own team, so it ends in the refusal below as
    // "none".
    if (peerTeamID == selfTeamID) return Verdict::allow();
    return Verdict::refuse("peer team " + peerTeamID.value_or("none") + " is not " + *selfTeamID);
}

}  // namespace velmora::BridgePeerPolicy

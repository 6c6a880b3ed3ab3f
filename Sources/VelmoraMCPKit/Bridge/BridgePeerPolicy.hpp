// Who the bridge server serves besides its own user: the rule behind the
// code-signing check. An application without a team identifier serves every
// peer of its user; a signed one only peers signed by its own team.
#pragma once

#include <optional>
#include <string>

namespace velmora {

namespace BridgePeerPolicy {

struct Verdict {
    enum class Kind { refuse, allow, allowSameUserOnly };
    Kind kind = Kind::refuse;
    std::string reason;  // refuse only

    static Verdict refuse(std::string reason) { return {Kind::refuse, std::move(reason)}; }
    static Verdict allow() { return {Kind::allow, {}}; }
    static Verdict allowSameUserOnly() { return {Kind::allowSameUserOnly, {}}; }
    bool operator==(const Verdict&) const = default;
};

// Exactly 10 characters, each A-Z or 0-9.
bool isTeamID(const std::string& text);

// anchor apple generic and certificate leaf[subject.OU] = "<team>"
std::string requirement(const std::string& teamID);

Verdict decide(const std::optional<std::string>& selfTeamID, const std::optional<std::string>& peerTeamID,
               bool peerValid);

}  // namespace BridgePeerPolicy

}  // namespace velmora

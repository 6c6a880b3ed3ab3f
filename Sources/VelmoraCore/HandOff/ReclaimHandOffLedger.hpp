// Which open plans came from agents, and when the user last closed one
// without running it. The dismissal is what the cool-down store keeps across
// launches; the proposals start empty at every launch.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace velmora {

struct ReclaimHandOffLedger {
    using Time = std::chrono::system_clock::time_point;

    std::set<std::string> proposals;  // plan ids (UUID texts)
    std::optional<Time> lastDismissal;

    explicit ReclaimHandOffLedger(std::optional<Time> lastDismissal = std::nullopt)
        : lastDismissal(lastDismissal) {}

    bool isProposal(const std::string& planId) const { return proposals.contains(planId); }
    void opened(const std::string& planId) { proposals.insert(planId); }
    void withdraw(const std::string& planId) { proposals.erase(planId); }
    // A proposal closed without running is forgotten and starts the cool-down;
    // one that ran stays a proposal and starts nothing.
    void closed(const std::string& planId, bool ran, Time at);

    bool operator==(const ReclaimHandOffLedger&) const = default;
};

}  // namespace velmora

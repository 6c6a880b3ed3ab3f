// The path rules a duplicate action applies right before it acts: which paths
// the duplicate features never touch, which they never replace by a clone,
// and which process holds a file open. The rules themselves belong to the
// duplicate search, which sits above the clean-command executor that runs the
// actions; this interface lets the actions apply them from below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/OpenFileReading.hpp"

namespace velmora {

class DuplicateActionRules {
public:
    virtual ~DuplicateActionRules() = default;

    // Why no duplicate action may touch the path (also through its resolved
    // form); none when it may.
    virtual std::optional<std::string> actionRefusal(const std::string& path) const = 0;
    // Why the path may not be replaced by a clone; none when it may.
    virtual std::optional<std::string> cloneRefusal(const std::string& path) const = 0;
    // The name of a process other than `ownPid` and the system readers that
    // holds the path open in the snapshot.
    virtual std::optional<std::string> holder(const std::string& path, const std::vector<OpenPathUse>& uses,
                                              std::int32_t ownPid) const = 0;

    // The duplicate search's rules with the user's home folder. Defined with
    // those rules (Duplicates/DuplicateActionRulesSystem.cpp).
    static std::shared_ptr<const DuplicateActionRules> system();
};

}  // namespace velmora

// One piece of evidence about the use of one thing: what it says (kind), which
// way it points (verdict), when, a short phrase for people, where it was read,
// whether it is strong evidence, and optional lines that back it. Stored as a
// JSON object inside an item's signal list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/UnusedDate.hpp"
#include "UnusedValues/UnusedSignalKind.hpp"
#include "UnusedValues/UnusedVerdict.hpp"

namespace velmora {

struct UnusedSignal {
    UnusedSignalKind kind = UnusedSignalKind::worktreeUnverified;
    UnusedVerdict verdict = UnusedVerdict::context;
    std::optional<UnusedDate> date;  // the moment the fact refers to
    std::string detail;              // a short phrase shown to the user
    std::string source;              // where the fact was read ("git status")
    bool isStrong = false;
    std::optional<std::vector<std::string>> items;  // lines shown under it

    UnusedSignalFamily family() const { return velmora::family(kind); }

    // {"kind","verdict","detail","source","isStrong"} plus "date" and "items"
    // only when present.
    nlohmann::ordered_json toJSON() const;
    // Throws std::invalid_argument when a required key is missing, a value has
    // the wrong type or an enumeration text is not a stored name.
    static UnusedSignal fromJSON(const nlohmann::json& json);

    static nlohmann::ordered_json listJSON(const std::vector<UnusedSignal>& signals);
    // The whole list, or an exception when any element does not read.
    static std::vector<UnusedSignal> listFromJSON(const nlohmann::json& json);

    bool operator==(const UnusedSignal&) const = default;
};

}  // namespace velmora

// What the watch rules remember between evaluations: the last measurement of
// every source ever measured, the marks of the last notice per source, the
// slow-source mark and the baseline of the summary week. Kept in the user
// defaults under "velmora.watch.ruleState" as one JSON text (a string value
// holding an object) with sorted keys and dates as seconds since 1970.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"
#include "Model/Logger.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

struct WatchRuleState {
    static constexpr std::string_view key = "velmora.watch.ruleState";

    // How a measurement was taken: summed from a scan's rows, or by running
    // the source's detector now.
    enum class Origin { scan, live };

    struct Source {
        std::int64_t currentBytes = 0;  // never negative
        Date measuredAt{};
        Origin origin = Origin::scan;
        std::optional<std::int64_t> notifiedLimitBytes;
        std::optional<int> notifiedLevel;
        std::optional<std::int64_t> notifiedBytes;
        std::optional<Date> lastNotifiedAt;
        // A live measurement was slow: measured from scans only until its rule is edited.
        bool scanOnly = false;

        bool operator==(const Source&) const = default;
    };

    std::map<std::string, Source> sources;
    std::optional<Date> weekStartedAt;
    std::map<std::string, std::int64_t> weekBaseline;
    std::map<std::string, Date> weekBaselineAt;

    bool operator==(const WatchRuleState&) const = default;

    static std::string_view rawValue(Origin origin);
    static std::optional<Origin> originFromRaw(std::string_view text);

    // The stored object. Throws nlohmann::json::exception (or
    // std::invalid_argument) when it is not a state: a wrong type anywhere, a
    // source without one of its required keys, an unknown origin, or a date
    // too far from today to be a date.
    nlohmann::json toJSON() const;
    static WatchRuleState fromJSON(const nlohmann::json& object);

    // The stored state, or the empty state when there is none or it does not
    // decode (the next save replaces it).
    static WatchRuleState load(const UserDefaults& defaults);
    // Writes the state; one that cannot be encoded leaves the stored value as
    // it was. A failure to write is logged.
    void save(const UserDefaults& defaults, const Logger& log = Logger::index()) const;
};

}  // namespace velmora

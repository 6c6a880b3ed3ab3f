// Which of a model location's weight files another tool's location stores
// too. Set by the duplicate finder, stored as JSON in the row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct DevCacheDuplicates {
    struct Entry {
        std::string weightPath;  // this location's weight file
        std::string weight;      // the content identity the copies share
        int64_t bytes = 0;       // size of that weight file
        std::string detector;    // the other location's detector
        std::string path;        // the other location's path

        nlohmann::json toJSON() const;
        // Every member is required; throws std::invalid_argument otherwise.
        static Entry fromJSON(const nlohmann::json& json);
        bool operator==(const Entry&) const = default;
    };

    int64_t weightCount = 0;
    std::vector<Entry> entries;

    nlohmann::json toJSON() const;
    static DevCacheDuplicates fromJSON(const nlohmann::json& json);
    bool operator==(const DevCacheDuplicates&) const = default;
};

}  // namespace velmora

// Developer-cache rows of a fixture scan "S", removed as a whole or member by
// member (each member of `memberBytes`), for the tests of the pages and plans
// that list them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Model/CleanCommand.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::test {

inline DevCacheRecord devCacheRow(std::string detector, std::string path, std::string safety,
                                  std::int64_t size,
                                  std::optional<std::vector<std::string>> members = std::nullopt,
                                  std::int64_t memberBytes = 10) {
    DevCacheRecord record;
    record.scanId = "S";
    record.detectorName = std::move(detector);
    record.path = std::move(path);
    record.safety = std::move(safety);
    record.sizeBytes = size;
    record.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    if (members) {
        auto list = nlohmann::json::array();
        for (const auto& member : *members) list.push_back(DevCacheMember{member, memberBytes}.toJSON());
        record.membersJSON = list.dump();
    }
    return record;
}

}  // namespace velmora::test

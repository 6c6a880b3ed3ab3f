// One change on disk that a reclaim run reports to the index: an item gone
// from its place, a location a tool cleaned (with the records of what is
// still there), or a listed location that is not a file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Model/ScanRecord.hpp"

namespace velmora {

struct ReclaimIndexEdit {
    enum class Kind {
        removed,   // the item at `path` is gone
        cleaned,   // a tool cleaned `path`; `remaining` was walked again after the clean
        listOnly,  // `path` holds a URL text; only list rows go, file rows stay
    };

    Kind kind = Kind::removed;
    std::string path;  // the URL text for listOnly
    std::vector<ScanRecord> remaining;

    static ReclaimIndexEdit removed(std::string path) { return {Kind::removed, std::move(path), {}}; }
    static ReclaimIndexEdit cleaned(std::string path, std::vector<ScanRecord> remaining) {
        return {Kind::cleaned, std::move(path), std::move(remaining)};
    }
    static ReclaimIndexEdit listOnly(std::string url) { return {Kind::listOnly, std::move(url), {}}; }

    bool operator==(const ReclaimIndexEdit&) const = default;
};

}  // namespace velmora

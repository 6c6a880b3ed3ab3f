// One file a filter search found: its path, allocated bytes, dates from the
// scan, its last-opened facts from desktop search (only on rows kept by an
// opened check) and its large-file kind. Identity: path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "LargeFiles/LargeFileKind.hpp"
#include "LargeFiles/LargeFileRow.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct AskFilterRow {
    std::string path;
    std::int64_t bytes = 0;  // allocated size on disk
    std::optional<Date> addedAt{};
    std::optional<Date> modifiedAt{};
    std::optional<Date> lastOpened{};
    bool neverOpened = false;
    LargeFileKind kind = LargeFileKind::other;

    const std::string& id() const { return path; }
    // The row as a large-file row; the last-opened facts are dropped.
    LargeFileRow largeFileRow() const { return {path, bytes, addedAt, modifiedAt, kind}; }

    bool operator==(const AskFilterRow& other) const {
        return path == other.path && bytes == other.bytes && addedAt == other.addedAt &&
               modifiedAt == other.modifiedAt && lastOpened == other.lastOpened &&
               neverOpened == other.neverOpened && kind == other.kind;
    }
};

}  // namespace velmora

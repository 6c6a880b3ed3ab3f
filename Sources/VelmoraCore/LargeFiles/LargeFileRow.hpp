// One row of a large-file list: a single file, or a folded application
// bundle or media library under its root path. Identity: path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DateRange/FileDateField.hpp"
#include "LargeFiles/LargeFileKind.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct LargeFileRow {
    std::string path;
    std::int64_t bytes = 0;
    std::optional<Date> addedAt{};
    std::optional<Date> modifiedAt{};  // the distant past stands for no date
    LargeFileKind kind = LargeFileKind::other;

    const std::string& id() const { return path; }
    // The last path component ("/" for the root).
    std::string name() const;
    // The date shown for the field, falling back on the other date.
    std::optional<Date> date(FileDateField field) const;

    // Larger bytes first; equal bytes by path as Unicode text.
    static bool largerFirst(const LargeFileRow& a, const LargeFileRow& b);

    bool operator==(const LargeFileRow& other) const {
        return path == other.path && bytes == other.bytes && addedAt == other.addedAt &&
               modifiedAt == other.modifiedAt && kind == other.kind;
    }
};

}  // namespace velmora

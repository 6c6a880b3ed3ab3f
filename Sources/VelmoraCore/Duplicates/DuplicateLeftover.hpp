// A file that an interrupted clone swap or put-back left at a hidden name
// beside a user's file, what it is next to the file at its plain name, and the
// one-item repair: put it back, or move it to the Trash.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Model/ReclaimPlanItem.hpp"
#include "ScanEngine/FileCloneFacts.hpp"

namespace velmora {

struct DuplicateLeftover {
    enum class Kind {
        original,    // same bytes; the file at the plain name is the clone: put back
        orphan,      // nothing at the plain name: put back
        strayClone,  // same bytes; the leftover is the clone: to the Trash
        unknown,     // anything else: to the Trash
    };

    // Reads a file's storage facts without following a final link.
    using ReadFacts = std::function<std::optional<FileCloneFacts>(const std::string&)>;

    std::string path;      // the hidden name's path; its identity
    std::string realPath;  // the folder + "/" + the plain name
    Kind kind = Kind::unknown;
    std::int64_t bytes = 0;  // what the leftover alone holds

    // The leftover at `path`: a hidden name with a plain name, a regular file
    // with one link owned by this process's user; none otherwise. Never throws.
    static std::optional<DuplicateLeftover> inspect(const std::string& path, const ReadFacts& readFacts = {});

    std::string name() const;
    bool putsBack() const { return kind == Kind::original || kind == Kind::orphan; }
    // The repair as a plan item.
    ReclaimPlanItem planItem() const;

    bool operator==(const DuplicateLeftover&) const = default;
};

// "original", "orphan", "strayClone", "unknown".
std::string_view rawValue(DuplicateLeftover::Kind kind);

}  // namespace velmora

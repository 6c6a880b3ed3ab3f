// What the scan found at a plan item's place, carried from the plan to the
// mover: where the item really was (its folder with the links resolved,
// joined with its name), the file resource identifier of that very file or
// folder, what tells it from a later file under a reused inode number (its
// type, its birth time as the scan recorded it, else the inode generation
// read when the plan was made), the identifier of the folder that held it,
// and when the scan began. The mover acts on the item only while the name
// in the folder it opens still holds this file at this place, and checks
// again what it moved after the move; a permanent deletion deletes nothing
// changed after the scan began: the user reviewed what the scan found,
// nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"

namespace velmora {

struct ScannedItem {
    // A folder, a regular file, or anything else (a link, a device, a pipe).
    enum class Type { folder, file, other };

    std::string realPath;
    // Empty for an item the scan did not record: such an item is not moved.
    std::vector<std::uint8_t> fileResourceIdentifier;
    std::optional<Date> scanBegan{};
    std::optional<Type> type{};
    // The birth time (the index's date added, to the millisecond).
    std::optional<Date> birthTime{};
    // The inode generation, where no birth time is known and the volume has one.
    std::optional<std::uint32_t> generation{};
    // The file resource identifier of the folder that held it; empty when
    // unknown (a plan written before it was kept).
    std::vector<std::uint8_t> folderIdentifier{};

    // {"url": the file URL of realPath, "fileResourceIdentifier": Base64,
    // "scanBegan", "birthTime": the index's date texts, "type": "folder",
    // "file" or "other", "generation": a number, "folderIdentifier":
    // Base64; each optional member only when known}.
    nlohmann::json toJSON() const;
    // Throws std::invalid_argument when the JSON is not one.
    static ScannedItem fromJSON(const nlohmann::json& json);

    // The type of a file mode (st_mode).
    static Type typeOfMode(unsigned mode);

    bool operator==(const ScannedItem&) const = default;
};

}  // namespace velmora

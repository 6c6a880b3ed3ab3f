// One item's move to the Trash made ready and not yet carried out: the
// item's folder is open (the item moves out of that very folder, whatever
// happens to the path meanwhile), its trash and the name it will take there
// are chosen, and its info file is written under that name once the place
// is on record (`written`), not yet synced.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Model/ScannedItem.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Trash/TrashFolder.hpp"

namespace velmora {

struct PreparedTrashMove {
    std::string path;      // as the caller gave it
    std::string original;  // the real path of its folder and its name, as the info file records it
    std::shared_ptr<FileDescriptor> folder;
    std::string name;  // its name in that folder
    std::shared_ptr<const TrashFolder> trash;
    std::string candidate;  // its name in files/, and info/<candidate>.trashinfo its info file's
    bool written = false;   // the info file is there, created by this move and written
    FileDescriptor info;    // the written info file, open until the item moves
    std::string infoText;
    std::exception_ptr unwritten{};  // why its info file could not be written: it does not move
    // What the scan found there, when the caller knows it: the item moves
    // only while its name still holds that file at that place.
    std::optional<ScannedItem> scanned{};

    std::string infoName() const { return candidate + ".trashinfo"; }
    // Where the item lies once moved.
    std::string place() const { return trash->path + "/files/" + candidate; }
};

}  // namespace velmora

// Checks the layers folder by folder: no two folders include each other, and
// a source lies in the layer of its header. The include check alone lets a
// knot through when the list names a single file above the folders it uses:
// the file then climbs nothing, yet its folder and theirs include each other.
//
// Folders are read at two levels, and neither may hold a knot: the outermost
// listed folder around a file (so a folder listed inside another counts with
// it), and each folder on its own, subfolders included (so `DevCaches/` and
// `DevCaches/Detectors/`, or two folders of a library listed as one, may not
// include each other either). A file that the list names outside every listed
// folder (the application's main.cpp) counts on its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "IncludeLayers.hpp"

namespace velmora::test {

struct FolderKnot {
    std::vector<std::string> folders;  // the folders that include each other, in order
    std::string message;               // names them and one include for each way between them
};

// Every set of folders under `sources` whose files include each other,
// directly or round a ring of folders.
std::vector<FolderKnot> findFolderKnots(const std::filesystem::path& sources,
                                        const std::vector<std::string>& order);

// Every source (.cpp) that lies in another layer than the header of its name
// beside it; `file` names the source, `include` the header.
std::vector<LayerViolation> checkSourcesBesideHeaders(const std::filesystem::path& sources,
                                                      const std::vector<std::string>& order);

}  // namespace velmora::test

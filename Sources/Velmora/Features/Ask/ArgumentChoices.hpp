// The names an on-device model writes for the choices of tool arguments and
// generated filters: the case names of the file categories, the file sorts,
// the two date fields and the file kinds, each in the order of its cases.
#pragma once

#include <string>
#include <vector>

namespace velmora {

namespace ArgumentChoices {

// "apps", "systemData", "devCache", "media", "documents", "other"
const std::vector<std::string>& categories();
// "largest", "newestAdded", "oldestModified"
const std::vector<std::string>& sorts();
// "added", "modified"
const std::vector<std::string>& dateFields();
// "video", "image", "audio", "pdf", "document", "archive", "diskImage"
const std::vector<std::string>& kinds();

}  // namespace ArgumentChoices

}  // namespace velmora

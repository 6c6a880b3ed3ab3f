// Why a project row cannot be picked, in one line: the checkbox's tooltip and
// the row's accessibility hint of a record that is not selectable.
#pragma once

#include <string>

#include "Projects/ProjectRecord.hpp"

namespace velmora::ProjectRowText {

// The first that applies: still being checked, the unverified reason, the
// processes that hold every build folder open, nothing git ignores, no build
// output at all.
std::string notSelectable(const ProjectRecord& record);

// The in-use processes of the record's in-use folders, each once, in folder
// order and then in each folder's order.
std::vector<std::string> holders(const ProjectRecord& record);

}  // namespace velmora::ProjectRowText

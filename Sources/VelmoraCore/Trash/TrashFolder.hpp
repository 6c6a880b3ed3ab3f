// One trash of the freedesktop.org layout with its two folders open: files/
// holds the items, info/ a .trashinfo file for each.
#pragma once

#include <string>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

struct TrashFolder {
    std::string path;
    FileDescriptor files;
    FileDescriptor info;
    std::string relativeTo;  // "" for absolute Path= values, else the volume's top folder
};

}  // namespace velmora

/*
 * Checks that each path exists, following links, just before trashing it; a throw midway loses the
 * map, but earlier items are not moved back.
 */
#include "Trash/SystemTrashClient.hpp"

#include <sys/stat.h>

#include "Trash/TrashError.hpp"

namespace velmora {

std::map<std::string, std::string> SystemTrashClient::recycle(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> moved;
    for (const auto& path : paths) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) throw TrashError::fileMissing(path);
        moved[path] = trash_.trash(path);
    }
    return moved;
}

}  // namespace velmora

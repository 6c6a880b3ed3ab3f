#include "Trash/TrashError.hpp"

#include <cerrno>
#include <cstring>

namespace velmora {

TrashError::TrashError(Kind kind, std::string path, std::string reason)
    : kind_(kind), path_(std::move(path)), reason_(std::move(reason)) {
    if (kind_ == Kind::fileMissing) {
        description_ = "File missing: " + path_;
    } else if (reason_.empty()) {
        description_ = "Could not move " + path_ + " to Trash.";
    } else {
        description_ = "Could not move " + path_ + " to Trash: " + reason_ + ".";
    }
}

TrashError TrashError::cannotMove(std::string path, int error) {
    return cannotMove(std::move(path), reasonFor(error));
}

std::string TrashError::reasonFor(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "No permission";
        case EROFS:
            return "Read-only file system";
        case EBUSY:
            return "Device or resource busy";
        case ENOSPC:
            return "No space left on device";
        case EXDEV:
            return "No Trash on the item's own drive";
        case ENAMETOOLONG:
            return "Its path is too long (4,096 bytes or more)";
        default:
            break;
    }
    return std::strerror(error);
}

}  // namespace velmora

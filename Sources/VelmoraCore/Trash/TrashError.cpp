#include "Trash/TrashError.hpp"

namespace velmora {

TrashError::TrashError(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {
    description_ =
        kind_ == Kind::cannotMove ? "Could not move " + path_ + " to Trash." : "File missing: " + path_;
}

}  // namespace velmora

#include "Action/ReclaimItemOutcome.hpp"

namespace velmora {

std::int64_t ReclaimItemOutcome::freedBytes() const {
    switch (status.kind) {
        case Status::Kind::cleaned:
            return status.freed;
        case Status::Kind::trashed:
            return status.measured ? status.freed : item.sizeBytes;
        default:
            return 0;
    }
}

}  // namespace velmora

/*
 * Disconnects each stored connection, then empties the list for reuse.
 */
#include "State/ConnectionGroup.hpp"

namespace velmora {

void ConnectionGroup::clear() {
    for (const auto& connection : connections_) QObject::disconnect(connection);
    connections_.clear();
}

}  // namespace velmora

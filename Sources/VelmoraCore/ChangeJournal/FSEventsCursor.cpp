/*
 * Reads the event id first, then one history id per root, so volumeUUIDs[i] belongs to roots[i].
 */
#include "ChangeJournal/FSEventsCursor.hpp"

namespace velmora {

FSEventsCursor FSEventsCursor::capture(const std::vector<std::string>& roots, FileEventHistory& history) {
    FSEventsCursor cursor{history.currentEventId(), {}};
    for (const auto& root : roots) cursor.volumeUUIDs.push_back(history.historyId(root).value_or(""));
    return cursor;
}

}  // namespace velmora

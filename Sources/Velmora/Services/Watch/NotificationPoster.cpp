// The notices asked for, kept as the newest only.
#include "Services/Watch/NotificationPoster.hpp"

namespace velmora {

void NotificationPoster::post(const NotificationText& text, std::optional<std::int64_t> eventId,
                              bool forceLog) {
    lastPosted = Posted{text, eventId, forceLog};
    ++postCount;
    Q_EMIT posted();
}

void NotificationPoster::postScanComplete(const NotificationText& text, bool canReclaim) {
    lastScanComplete = std::pair(text, canReclaim);
    ++scanCompleteCount;
}

}  // namespace velmora

// The disk watch's channel to the user outside the window. Until desktop
// notifications land it only takes its six action callbacks and keeps the
// newest notice it was asked to post, with the count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QObject>

#include "DiskWatch/NotificationText.hpp"

namespace velmora {

class NotificationPoster : public QObject {
    Q_OBJECT

public:
    explicit NotificationPoster(QObject* parent = nullptr) : QObject(parent) {}

    // Registers the notice kinds and reads the permission; once, at the watch's start.
    void install() { ++installs; }

    // Where the user's answer to a notice goes (set once by the watch's start).
    std::function<void(std::optional<std::int64_t>)> onOpenEvent;
    std::function<void(std::optional<std::int64_t>)> onRescan;
    std::function<void()> onShowScanResults;
    std::function<void()> onReviewReclaim;
    std::function<void(const std::string&)> onReviewRule;
    std::function<void()> onOpenDevCaches;

    // A growth or low-space event's notice.
    void post(const NotificationText& text, std::optional<std::int64_t> eventId, bool forceLog);
    // A finished scan's notice, with "Review & reclaim" when something can go.
    void postScanComplete(const NotificationText& text, bool canReclaim);

    struct Posted {
        NotificationText text;
        std::optional<std::int64_t> eventId;
        bool forceLog = false;
        bool operator==(const Posted&) const = default;
    };
    int installs = 0;
    // Every post, once recorded.
    Q_SIGNAL void posted();
    std::optional<Posted> lastPosted;
    std::int64_t postCount = 0;
    std::optional<std::pair<NotificationText, bool>> lastScanComplete;
    std::int64_t scanCompleteCount = 0;
};

}  // namespace velmora

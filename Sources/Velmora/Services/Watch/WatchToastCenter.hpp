// The in-app stand-in for a notification when no notification service
// answers. Until the toasts land it only holds the four routes of a click,
// set by the watch's start. One object for the process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QObject>

namespace velmora {

class WatchToastCenter : public QObject {
    Q_OBJECT

public:
    explicit WatchToastCenter(QObject* parent = nullptr) : QObject(parent) {}
    static WatchToastCenter& shared();

    std::function<void(std::optional<std::int64_t>)> onOpen;
    std::function<void(const std::string&)> onReviewRule;
    std::function<void()> onOpenDevCaches;
    std::function<void()> onOpenScanResults;
};

}  // namespace velmora

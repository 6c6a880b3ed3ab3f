// A notification poster over a given service (none: log mode), installed,
// with its toasts on a test clock and its log lines (every line in order, and
// the lines of the failure log apart).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DelayedCallClock.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchToastCenter.hpp"

namespace velmora::test {

template <typename Service>
struct PosterWorld {
    explicit PosterWorld(std::shared_ptr<NotificationCenter> service)
        : center(std::dynamic_pointer_cast<Service>(service)),
          poster(
              service, toasts, [this](const std::string& line) { lines.push_back(line); },
              [this](const std::string& line) {
                  lines.push_back(line);
                  failures.push_back(line);
              }) {
        poster.install();
    }
    TestClock clock;
    WatchToastCenter toasts{clock.schedule()};
    std::vector<std::string> lines;
    std::vector<std::string> failures;
    // The service as its own type; none for log mode.
    std::shared_ptr<Service> center;
    NotificationPoster poster;
};

}  // namespace velmora::test

// A notification service that keeps every notice it is given and answers at
// once (or, while held, when the test lets it), with ids counting from 1.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/NotificationCenter.hpp"

namespace velmora::test {

class RecordingNotificationCenter final : public NotificationCenter {
public:
    bool reachable() const override { return isReachable; }
    void askServer(QObject*, std::function<void(bool)> answered) override {
        ++serverAsks;
        if (holdAnswers) {
            held.push_back([answered = std::move(answered), this] { answered(answers); });
            return;
        }
        answered(answers);
    }
    void notify(const Notice& notice, QObject*, Posted posted) override {
        notices.push_back(notice);
        if (onNotify) onNotify(notice);
        if (failure) {
            posted(std::nullopt, *failure);
            return;
        }
        posted(nextId++, {});
    }
    // Lets the held answers through.
    void release() {
        auto waiting = std::move(held);
        held.clear();
        for (auto& answer : waiting) answer();
    }

    bool isReachable = true;
    bool answers = true;
    bool holdAnswers = false;
    std::optional<std::string> failure;
    int serverAsks = 0;
    std::uint32_t nextId = 1;
    std::vector<Notice> notices;
    std::function<void(const Notice&)> onNotify;
    std::vector<std::function<void()>> held;
};

}  // namespace velmora::test

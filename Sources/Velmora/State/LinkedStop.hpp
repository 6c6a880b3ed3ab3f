// A stop for one piece of pool work that ends on its owner's request or when
// an outside token stops (the application's quit), whichever comes first.
// The owner and the worker share it; the link to the outside token lasts as
// long as the object.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>

namespace velmora {

class LinkedStop {
public:
    explicit LinkedStop(std::stop_token outside = {}) {
        if (outside.stop_possible()) link_.emplace(std::move(outside), [this] { source_.request_stop(); });
    }
    LinkedStop(const LinkedStop&) = delete;
    LinkedStop& operator=(const LinkedStop&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    void stop() { source_.request_stop(); }
    bool stopped() const { return source_.stop_requested(); }

private:
    std::stop_source source_;
    std::optional<std::stop_callback<std::function<void()>>> link_;
};

}  // namespace velmora

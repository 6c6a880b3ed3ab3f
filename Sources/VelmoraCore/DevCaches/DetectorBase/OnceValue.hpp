// A value computed at most once, on first read; concurrent first readers wait
// for the one computation.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace velmora {

template <class T>
class OnceValue {
public:
    explicit OnceValue(std::function<T()> make) : make_(std::move(make)) {}

    const T& value() {
        std::lock_guard lock(lock_);
        if (!stored_) stored_ = make_();
        return *stored_;
    }

private:
    std::mutex lock_;
    std::function<T()> make_;
    std::optional<T> stored_;
};

}  // namespace velmora

// The current time as unused detection reads it: the system clock, or a fixed
// moment for evaluations and tests.
#pragma once

#include <chrono>

#include "Platform/UnusedDate.hpp"

namespace velmora {

class UnusedClock {
public:
    virtual ~UnusedClock() = default;
    virtual UnusedDate now() const = 0;
};

class SystemClock : public UnusedClock {
public:
    UnusedDate now() const override { return std::chrono::system_clock::now(); }
};

class FixedClock : public UnusedClock {
public:
    explicit FixedClock(UnusedDate now) : now_(now) {}
    UnusedDate now() const override { return now_; }

private:
    UnusedDate now_;
};

}  // namespace velmora

// While it lives, the calling thread cannot get around file permissions: run
// by root, it drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the
// thread's effective set (threads it starts meanwhile inherit that) and gives
// them back when it goes; otherwise it changes nothing. `dropped()` is false
// when root could not drop them.
#pragma once

namespace velmora::test {

class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride();
    ~WithoutFileAccessOverride();
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;
    bool dropped() const { return dropped_; }

private:
    bool changed_ = false;
    bool dropped_ = true;
};

}  // namespace velmora::test

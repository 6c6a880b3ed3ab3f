// The computer woke from sleep: logind's PrepareForSleep(false) on the system
// bus. Without a system bus (or logind) no wake is ever reported.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace velmora {

class WakeSignal {
public:
    virtual ~WakeSignal() = default;
    // Calls `woke` on the context's thread after every wake, for as long as
    // the context lives.
    virtual void onWake(QObject* context, std::function<void()> woke) = 0;

    // logind over the system bus.
    static std::shared_ptr<WakeSignal> system();
};

}  // namespace velmora

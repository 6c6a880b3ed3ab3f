// Keeps the computer awake while the index opens: a logind "sleep:idle"
// inhibitor lock, held as long as the returned hold lives. Without a system
// bus (or logind) nothing is held and begin() gives none.
#pragma once

#include <memory>
#include <string>

namespace velmora {

class SleepInhibitor {
public:
    class Hold {
    public:
        virtual ~Hold() = default;
    };

    virtual ~SleepInhibitor() = default;
    virtual std::unique_ptr<Hold> begin(const std::string& reason) = 0;

    // logind over the system bus.
    static std::shared_ptr<SleepInhibitor> system();
};

}  // namespace velmora

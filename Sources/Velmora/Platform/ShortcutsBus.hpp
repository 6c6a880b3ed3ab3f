// The shortcut intents on the session bus: the application's object, whose
// methods take no arguments and answer with one string, each answer given
// when it is ready (the call waits meanwhile); and the plain client call that
// the command line's "--intent" makes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class ShortcutsBus {
public:
    // Answers a call of `method` through `reply`, once, on the main thread.
    using Handler =
        std::function<void(const std::string& method, std::function<void(const std::string&)> reply)>;

    struct Reply {
        enum class Kind { answered, notRunning, failed };
        Kind kind = Kind::failed;
        // The answer, or the bus's error message.
        std::string text;
    };

    virtual ~ShortcutsBus() = default;

    // Exports the object at `path` with `interface` and the methods; false
    // without a session bus or when the path is taken.
    virtual bool exportObject(const std::string& path, const std::string& interface,
                              const std::vector<std::string>& methods, Handler handler) = 0;

    // The session bus of this process.
    static std::unique_ptr<ShortcutsBus> sessionBus();

    // Calls a method of the object on the session bus, activating the service
    // when the bus can; waits up to `timeoutMs`.
    static Reply call(const std::string& service, const std::string& path, const std::string& interface,
                      const std::string& method, int timeoutMs);
};

}  // namespace velmora

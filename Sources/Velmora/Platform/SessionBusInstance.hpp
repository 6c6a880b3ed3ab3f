// One running copy per session: each start asks for the session-bus name of
// the application id. The owner answers ShowMainWindow on "/"; a later start
// that finds the name taken asks the owner to show its window (a plain
// start), leaves quietly ("--watch"), or goes on ("--mcp-bridge", whose
// bridge decides). Without a session bus there is no check.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class SessionBusInstance {
public:
    enum class Claim { owned, taken, noBus };
    enum class Action { run, exitQuietly, showOwnerAndExit };

    virtual ~SessionBusInstance() = default;
    // Asks for the name; while owned, `onShowRequested` runs on the main
    // thread for each other start that asks for the window.
    virtual Claim claim(std::function<void()> onShowRequested) = 0;
    // Asks the owner to show its main window; false when it did not answer.
    virtual bool askOwnerToShowWindow() = 0;
    // Gives the name up (the application is quitting), so that the next call
    // for it starts a new copy instead of reaching this one.
    virtual void release() {}

    // What a start with these arguments does after its claim.
    static Action action(Claim claim, const std::vector<std::string>& arguments);

    // The session bus, for the given bus name.
    static std::unique_ptr<SessionBusInstance> sessionBus(std::string name);
};

}  // namespace velmora

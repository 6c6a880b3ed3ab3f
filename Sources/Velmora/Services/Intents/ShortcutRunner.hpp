// The shortcut intents' answers: free space at once from the volume, and
// what grew, the biggest developer caches and a started Quick Scan once the
// index is open. A call may be the one that starts the index boot; it looks
// at the boot every 250 ms for up to 20 seconds, and answers at once when
// the index is updating, short of space or failed. Index reads run on the
// worker pool; every answer is handed back on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QThreadPool>

#include "Model/Date.hpp"
#include "Shortcuts/ShortcutAction.hpp"
#include "Shortcuts/ShortcutAnswer.hpp"
#include "State/DelayedCall.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

class ShortcutBoot;
class VelmoraAppState;

class ShortcutRunner : public QObject {
public:
    static constexpr std::chrono::seconds wait{20};
    static constexpr std::chrono::milliseconds poll{250};

    struct Services {
        ShortcutBoot* boot = nullptr;
        // The poll's delayed calls (a main-thread timer when empty) and the deadline's clock.
        DelayedCall::Schedule schedule;
        std::function<Date()> now;
        QThreadPool* pool = nullptr;
        std::string home;
        // The volume that holds the home folder.
        std::function<std::optional<VolumeCapacity>()> homeVolume;
    };

    // The outcome of the wait: the state, or the answer to give instead.
    struct Readiness {
        VelmoraAppState* state = nullptr;
        std::optional<ShortcutAnswer> notReady;
    };

    using Answered = std::function<void(const ShortcutAnswer&)>;

    explicit ShortcutRunner(Services services, QObject* parent = nullptr);
    ~ShortcutRunner() override;

    void appState(std::chrono::milliseconds timeout, std::function<void(const Readiness&)> then);
    ShortcutAnswer freeSpace();
    void whatGrew(Answered done);
    void devCaches(Answered done);
    void startScan(Answered done);
    // The intent's answer, whichever it is.
    void run(ShortcutAction action, Answered done);

private:
    // Marks the intent as arrived, waits for the index and hands the state on,
    // or answers with why it is not ready.
    void withState(Answered done, std::function<void(VelmoraAppState&, Answered)> then);
    void check(int wait, Date deadline, std::function<void(const Readiness&)> then);
    void schedule(int wait, std::function<void()> call);

    Services services_;
    int nextWait_ = 0;
    std::map<int, std::unique_ptr<DelayedCall>> polls_;
};

}  // namespace velmora

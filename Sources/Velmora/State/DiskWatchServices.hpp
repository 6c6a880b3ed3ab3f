// The world of the disk watch: its settings file, the volume it samples, the
// clock, the delayed calls and the worker pool of the state, the wake signal,
// the change journal, the home folder, the build's version, the notification
// service and the toasts, and where its
// "Velmora watch" lines go. The
// application fills the real ones; tests pass fakes. What is left empty falls
// back as each field says.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DiskWatch/VolumeReading.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/UserDefaults.hpp"
#include "Platform/WakeSignal.hpp"
#include "State/DelayedCall.hpp"

class QThreadPool;

namespace velmora {

class BoundedSizing;
class FileEventHistory;
class NotificationCenter;
class PowerSource;
class WatchToastCenter;

struct DiskWatchServices {
    // The state's defaults when absent.
    std::optional<UserDefaults> defaults;
    // The volume and the newest file-system event id; none: the volume cannot be read.
    std::shared_ptr<const VolumeReading> reader;
    // The current time (the system clock when absent).
    std::function<Date()> now;
    // The state's delayed calls and worker pool when absent.
    DelayedCall::Schedule schedule;
    QThreadPool* pool = nullptr;
    // None: no sample after a wake.
    std::shared_ptr<WakeSignal> wake;
    // The build's version; empty reads "dev".
    std::string buildVersion;
    // A failure's line: one line of text, never a format (the application
    // log's errors when absent).
    std::function<void(const std::string&)> log;
    // The line of each notice shown (the application log's information
    // lines when absent).
    std::function<void(const std::string&)> noticeLog;
    // The change journal that attributions replay (this user's when absent).
    std::shared_ptr<FileEventHistory> journal;
    // How attributions measure a folder live (a BoundedSizer reading the
    // clock every 256 entries when absent).
    std::shared_ptr<const BoundedSizing> sizer;
    // The home folder of attributions and notices (the state's when empty).
    std::string home;
    // The agent status file (its default place when absent).
    std::optional<std::filesystem::path> statusURL;
    // The desktop's notification service; none: every notice is a toast.
    std::shared_ptr<NotificationCenter> notifications;
    // Where toasts show (the process's one center when absent).
    WatchToastCenter* toasts = nullptr;
    // Whether the computer runs on battery or saves power (none: mains power).
    std::shared_ptr<PowerSource> power;
    // The clock that times the rules' live measurements (the system clock when absent).
    std::function<Date()> measureClock;
    // The words of the running system (the volume's name).
    const PlatformWords* words = &PlatformWords::system();
};

}  // namespace velmora

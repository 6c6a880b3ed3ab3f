// Application log lines.
#include "Platform/AppLog.hpp"

#include <cstdio>
#include <mutex>
#include <string>

#include "Model/ProductConfig.hpp"
#include "Platform/SystemLog.hpp"

namespace velmora {

namespace {

void write(SystemLog::Level level, std::string_view levelName, std::string_view message) {
    static const auto log = SystemLog::system();
    log->write(ProductConfig::logSubsystem(), "app", level, message);
    static std::mutex lock;
    // The lock covers standard error only, keeping each line and its flush together when several
    // threads log. The system log has been written before it is taken.
    const std::lock_guard guard(lock);
    const std::string line = "Velmora [" + std::string(levelName) + "] " + std::string(message) + "\n";
    // The line is written by length, so a null character inside a message does not cut it short.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

namespace AppLog {
void info(std::string_view message) { write(SystemLog::Level::info, "info", message); }
void error(std::string_view message) { write(SystemLog::Level::error, "error", message); }
}  // namespace AppLog

}  // namespace velmora

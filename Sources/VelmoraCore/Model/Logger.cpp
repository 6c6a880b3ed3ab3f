/*
 * Forwards each message to the held SystemLog with the channel's subsystem and category. The
 * channels are function-local statics, which C++ initialises once even under concurrent first
 * calls.
 */
#include "Model/Logger.hpp"

#include "Model/ProductConfig.hpp"

namespace velmora {

Logger::Logger(std::string subsystem, std::string category, std::shared_ptr<SystemLog> log)
    : subsystem_(std::move(subsystem)), category_(std::move(category)), log_(std::move(log)) {}

Logger& Logger::scan() {
    static Logger logger(ProductConfig::logSubsystem(), "core.scan", SystemLog::system());
    return logger;
}

Logger& Logger::index() {
    static Logger logger(ProductConfig::logSubsystem(), "core.index", SystemLog::system());
    return logger;
}

void Logger::write(SystemLog::Level level, std::string_view message) const {
    // With a null log, messages are dropped.
    if (log_) log_->write(subsystem_, category_, level, message);
}

}  // namespace velmora

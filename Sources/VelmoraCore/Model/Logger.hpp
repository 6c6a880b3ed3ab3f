// The core library's two log channels, "core.scan" and "core.index", both
// under the product's reverse-domain prefix as subsystem. Arguments are
// logged as they are (nothing is redacted), so never pass secrets.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/SystemLog.hpp"

namespace velmora {

class Logger {
public:
    Logger(std::string subsystem, std::string category, std::shared_ptr<SystemLog> log);

    // The channels, created once on first use, writing to the system log.
    static Logger& scan();
    static Logger& index();

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

    void debug(std::string_view message) const { write(SystemLog::Level::debug, message); }
    void info(std::string_view message) const { write(SystemLog::Level::info, message); }
    void notice(std::string_view message) const { write(SystemLog::Level::notice, message); }
    void warning(std::string_view message) const { write(SystemLog::Level::warning, message); }
    void error(std::string_view message) const { write(SystemLog::Level::error, message); }

private:
    void write(SystemLog::Level level, std::string_view message) const;

    std::string subsystem_;
    std::string category_;
    std::shared_ptr<SystemLog> log_;
};

}  // namespace velmora

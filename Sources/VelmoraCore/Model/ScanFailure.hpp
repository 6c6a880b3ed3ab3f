// One problem met during a scan that did not stop it: a batch of records that
// could not be saved, or an entry that could not be read. Also turns a system
// error into a short phrase a user understands.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Model/PlatformWords.hpp"

namespace velmora {

struct ScanFailure {
    enum class Kind { batchWrite, enumerationRead };

    Kind kind = Kind::enumerationRead;
    long long count = 0;
    std::string errorDescription;
    std::optional<std::string> path;
    std::optional<std::string> reason;

    bool operator==(const ScanFailure&) const = default;

    // "batchWrite" / "enumerationRead", and back; any other text gives nothing.
    static std::string_view rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);

    // The failure to read one entry: count 1, "<path>: <description>", the
    // path, and the readable reason of the error.
    static ScanFailure readFailure(const std::string& path, const std::error_code& error);
    static ScanFailure readFailure(const std::string& path, const std::exception& error);

    // The text a user sees for this failure.
    std::string displayReason() const;

    // A short phrase for a system error, in the words of `words`.
    // Operating-system errors are matched by their errno names; anything else
    // gives the error's own description.
    static std::string readableReason(const std::error_code& error,
                                      const PlatformWords& words = PlatformWords::system());
    // An exception decides by the operating-system error nested inside it
    // (std::throw_with_nested) when there is one, else by its own error code,
    // else by its message.
    static std::string readableReason(const std::exception& error,
                                      const PlatformWords& words = PlatformWords::system());
    static std::string readableReason(const std::exception_ptr& error,
                                      const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora

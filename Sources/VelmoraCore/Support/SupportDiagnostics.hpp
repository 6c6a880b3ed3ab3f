// The short diagnostics text a problem report may carry: aligned facts about
// the application, the computer and the index, then the newest scan-log lines,
// with the home folder, volume names and UUIDs masked and the whole cut to the
// report's diagnostics limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Support/SupportAppInfo.hpp"

namespace velmora {

struct SupportDiagnostics {
    static constexpr std::size_t logLineLimit = 20;
    static constexpr std::size_t logLineCharacters = 240;
    static constexpr std::size_t maxBytes = 8000;

    SupportAppInfo app;
    std::optional<std::int64_t> indexBytes;
    std::optional<std::int64_t> scanCount;
    std::optional<Date> newestScanAt;
    std::vector<std::string> scanLog;  // oldest first
    std::string homePath;
    Date now{};

    bool operator==(const SupportDiagnostics&) const = default;

    // The finished text: redacted and at most maxBytes UTF-8 bytes. The words
    // are English; `words` names the operating system's line.
    std::string text(const PlatformWords& words = PlatformWords::system()) const;

    // The home folder as "~" (where no name character follows it), volume
    // names as "<volume>", UUIDs as "[redacted]".
    static std::string redact(std::string_view text, std::string_view homePath);
    // The longest prefix of whole characters within maxBytes UTF-8 bytes.
    static std::string truncate(std::string_view text, std::size_t maxBytes);
    // "just now", "5 min ago", "3 h ago", "1 day ago", "4 days ago".
    static std::string age(Date from, Date to);
    // The database file's size plus its write-ahead log's; none when the
    // database cannot be read.
    static std::optional<std::int64_t> indexFileBytes(const std::string& databasePath);
};

}  // namespace velmora

// Path and file-fact helpers the coding-agent detectors share: joining and
// splitting paths as text, an entry's kind read without following a link,
// entry sizes, age cut-offs and counted notes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"

namespace velmora::AgentFiles {

using Time = std::chrono::system_clock::time_point;

// The base and a relative path joined with one "/".
std::string join(const std::string& base, std::string_view relative);
std::string lastComponent(const std::string& path);
// The folder holding the entry; "/" for an entry at the root.
std::string parent(const std::string& path);
// The text after the last "." of the last component, or empty when there is
// none (a name that only starts with a dot has none).
std::string extension(const std::string& path);
// The path without "." components, repeated or trailing "/", and with ".."
// taken away textually, as a file URL is standardised.
std::string standardized(const std::string& path);

// What lstat says about an entry; nothing when it can't be read.
struct Facts {
    bool directory = false;
    bool link = false;
    bool regular = false;
    std::optional<Time> modified;
};
std::optional<Facts> facts(const std::string& path);

// A folder (not a link) measured with the environment, anything else as one
// file's allocated size.
int64_t entrySize(const DetectorEnvironment& env, const std::string& path);

// `now` less the given number of days or seconds.
Time daysBefore(Time now, int64_t days);
Time secondsBefore(Time now, double seconds);

// "3 sessions", "1 session": the count and the unit, with "s" unless 1.
std::string counted(int64_t count, std::string_view unit);

// The first `length` bytes of a file at most; nothing when it can't be
// opened or read.
std::optional<std::string> readPrefix(const std::string& path, size_t length);

// Lower-cases ASCII letters.
std::string lowered(std::string_view text);

}  // namespace velmora::AgentFiles

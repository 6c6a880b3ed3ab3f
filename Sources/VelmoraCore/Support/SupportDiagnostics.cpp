// The redaction is a few literal scans, applied in a fixed order: the home
// folder, the volume names, then the UUIDs.
#include "Support/SupportDiagnostics.hpp"

#include <sys/stat.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Model/ByteUnits.hpp"
#include "Platform/TextDecoding.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Every occurrence of `home` that no name character follows becomes "~".
std::string replaceHome(std::string_view text, std::string_view home) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        auto at = text.find(home, from);
        if (at == std::string_view::npos) break;
        auto end = at + home.size();
        // With home /home/ann, /home/ann/x becomes ~/x, but /home/anna/x is another folder and
        // stays.
        if (end < text.size() && isNameCharacter(text[end])) {
            // Copies up to one character into the match and resumes there, so an occurrence that
            // begins inside the rejected one is still found.
            out.append(text.substr(from, at + 1 - from));
            from = at + 1;
            continue;
        }
        out.append(text.substr(from, at - from));
        out += '~';
        from = end;
    }
    out.append(text.substr(from));
    return out;
}

// The length of a non-empty path segment (no "/" or line feed) at `at`.
std::size_t segmentLength(std::string_view text, std::size_t at) {
    // Only a slash or line feed ends a segment, because volume names may contain spaces.
    std::size_t end = at;
    while (end < text.size() && text[end] != '/' && text[end] != '\n') ++end;
    return end - at;
}

// After each `prefix`, `kept` segments stay (each followed by "/") and the
// next segment becomes "<volume>".
std::string maskVolumes(std::string_view text, std::string_view prefix, int kept) {
    std::string out;
    std::size_t from = 0;
    std::size_t search = 0;
    while (true) {
        // Example with prefix /media/ and one kept segment: in /media/ann/DISK/a the cursor passes
        // ann/, DISK is replaced, and the result is /media/ann/<volume>/a.
        auto at = text.find(prefix, search);
        if (at == std::string_view::npos) break;
        std::size_t cursor = at + prefix.size();
        bool matched = true;
        for (int i = 0; i < kept && matched; ++i) {
            auto length = segmentLength(text, cursor);
            // A kept segment must be followed by a slash, so /media/ann on its own has no volume
            // to mask.
            if (length == 0 || cursor + length >= text.size() || text[cursor + length] != '/') matched = false;
            cursor += length + 1;
        }
        std::size_t name = matched ? segmentLength(text, cursor) : 0;
        if (!matched || name == 0) {
            // Only search moves; from stays, so the passed-over text is copied with the next
            // piece.
            search = at + 1;
            continue;
        }
        out.append(text.substr(from, cursor - from));
        out += "<volume>";
        from = search = cursor + name;
    }
    out.append(text.substr(from));
    return out;
}

bool isUUIDAt(std::string_view text, std::size_t at) {
    if (at + 36 > text.size()) return false;
    for (std::size_t i = 0; i < 36; ++i) {
        char c = text[at + i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Positions 8, 13, 18 and 23 need a dash and the rest a hex digit in either case; the
        // version digits are not looked at.
        if (dash ? c != '-' : !isHex(c)) return false;
    }
    return true;
}

std::string maskUUIDs(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isUUIDAt(text, i)) {
            out += "[redacted]";
            i += 36;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string pad(std::string_view label) {
    std::string out(label);
    // Newest scan, the longest label, has 11 characters. OS gets 9 spaces, and the gap of 2 added
    // by text lines all values up.
    auto length = PromptFormat::characterCount(label);
    if (length < 11) out.append(11 - length, ' ');
    return out;
}

}  // namespace

std::string SupportDiagnostics::redact(std::string_view text, std::string_view homePath) {
    std::string home(homePath);
    // Without its trailing slash the home also matches where a path ends at it. A home of /
    // becomes empty and is skipped by the length check below.
    if (!home.empty() && home.back() == '/') home.pop_back();
    std::string out(text);
    // Linux keeps no "/private" aliases of /var and /tmp, so the home itself is
    // the only form.
    if (PromptFormat::characterCount(home) >= 2) out = replaceHome(out, home);
    // Runs after the home is replaced: a home under /mnt/ would no longer match once its volume
    // name was masked.
    out = maskVolumes(out, "/Volumes/", 0);
    out = maskVolumes(out, "/media/", 1);  // also /run/media/<user>/<volume>
    out = maskVolumes(out, "/mnt/", 0);
    return maskUUIDs(out);
}

std::string SupportDiagnostics::truncate(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The longest whole-character prefix within the limit; prefix byte counts
    // grow with the character count, so a binary search finds it.
    std::size_t low = 0;
    std::size_t high = PromptFormat::characterCount(text);
    while (low < high) {
        // Rounded up so that each pass makes progress: with low 3 and high 4, middle is 4, whereas
        // rounding down would give 3 and could leave low unchanged forever.
        std::size_t middle = low + (high - low + 1) / 2;
        if (PromptFormat::prefix(text, middle).size() <= maxBytes) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return PromptFormat::prefix(text, low);
}

std::string SupportDiagnostics::age(Date from, Date to) {
    double seconds = std::chrono::duration<double>(to - from).count();
    // A start later than the end gives a negative span and also lands here.
    if (std::isnan(seconds) || seconds < 60) return "just now";
    // Divisions drop the fraction: 3599 seconds read as 59 min ago, 90000 as 1 day ago.
    if (seconds < 3600) return fmt::format("{} min ago", static_cast<long long>(seconds / 60));
    if (seconds < 86400) return fmt::format("{} h ago", static_cast<long long>(seconds / 3600));
    auto days = static_cast<long long>(seconds / 86400);
    return days == 1 ? std::string("1 day ago") : fmt::format("{} days ago", days);
}

std::optional<std::int64_t> SupportDiagnostics::indexFileBytes(const std::string& databasePath) {
    struct stat info {};
    if (::lstat(databasePath.c_str(), &info) != 0) return std::nullopt;
    std::int64_t total = info.st_size;
    struct stat log {};
    // A missing log is no failure; the database size then stands alone.
    if (::lstat((databasePath + "-wal").c_str(), &log) == 0) total += log.st_size;
    return total;
}

std::string SupportDiagnostics::text(const PlatformWords& words) const {
    // The operating system's line reads "OS" where the system is not macOS.
    std::string osLabel = words.adapt("macOS") == "macOS" ? "macOS" : "OS";
    std::vector<std::pair<std::string, std::string>> rows = {
        {"App", fmt::format("Velmora {} ({})", app.version, app.build)},
        {osLabel, app.macos},
        {"Chip", app.arch},
        {"Index", indexBytes ? ByteUnits::format(*indexBytes, " ") : std::string("unknown")},
        {"Scans", scanCount ? std::to_string(*scanCount) : std::string("unknown")},
        {"Newest scan", newestScanAt ? age(*newestScanAt, now) : std::string("none")},
    };
    std::string header;
    for (const auto& [label, value] : rows) {
        if (!header.empty()) header += '\n';
        header += pad(label) + "  " + value;
    }
    // The facts come from outside (os-release, the build); repair them so the
    // report's JSON body can always be written.
    header = redact(decodeUTF8Replacing(header), homePath);

    std::vector<std::string> lines;
    // With 25 log lines and a limit of 20, first is 5; testing the size beforehand keeps the
    // unsigned subtraction from wrapping.
    auto first = scanLog.size() > logLineLimit ? scanLog.size() - logLineLimit : 0;
    for (auto i = first; i < scanLog.size(); ++i) {
        std::string line = decodeUTF8Replacing(scanLog[i]);
        // Line breaks become spaces so that one log entry stays one line and the count in the
        // heading holds.
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        if (PromptFormat::characterCount(line) > logLineCharacters) {
            // Keeps 239 characters, so the ellipsis brings the line to exactly 240.
            line = PromptFormat::prefix(line, logLineCharacters - 1) + "\u2026";
        }
        lines.push_back(redact(line, homePath));
    }

    auto compose = [&](std::size_t from) {
        if (from >= lines.size()) return header;
        std::string out = header + fmt::format("\n\nScan log (last {} lines)\n", lines.size() - from);
        for (auto i = from; i < lines.size(); ++i) {
            if (i > from) out += '\n';
            out += lines[i];
        }
        return out;
    };
    // Drops the oldest lines one by one until the text fits; the heading's count follows, so
    // dropping 3 of 20 lines reads last 17 lines.
    std::size_t from = 0;
    std::string composed = compose(from);
    while (composed.size() > maxBytes && from < lines.size()) composed = compose(++from);
    // Cuts only when the header alone is over the limit, since the loop otherwise ends with a text
    // that fits.
    return truncate(composed, maxBytes);
}

}  // namespace velmora

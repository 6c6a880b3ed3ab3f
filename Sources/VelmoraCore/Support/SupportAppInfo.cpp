// The operating system and chip texts of a report, from os-release and uname.
#include "Support/SupportAppInfo.hpp"

#include <sys/utsname.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace velmora {

std::string SupportAppInfo::macOSVersion(int major, int minor, int patch) {
    if (patch >= 1) return fmt::format("{}.{}.{}", major, minor, patch);
    return fmt::format("{}.{}", major, minor);
}

namespace {

// A shell-style os-release value: quotes removed, backslash escapes undone.
std::string unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as both ends; text without a matching pair
    // is returned unchanged.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Only double quotes have escapes: the backslash is skipped and the next character
            // taken as it is, while a backslash at the very end stays.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return std::string(value);
}

std::optional<std::string> readText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

std::string SupportAppInfo::osVersion(const std::optional<std::string>& osRelease, std::string_view kernelRelease) {
    std::string name;
    if (osRelease) {
        std::istringstream lines(*osRelease);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            constexpr std::string_view key = "PRETTY_NAME=";
            // The key must start the line, so a commented-out entry does not count. A later entry
            // replaces an earlier one, as in a shell.
            if (line.rfind(key, 0) == 0) name = unquote(std::string_view(line).substr(key.size()));
        }
    }
    // Also covers an entry whose value is empty.
    if (name.empty()) name = "Linux";
    return fmt::format("{} (kernel {})", name, kernelRelease);
}

std::string SupportAppInfo::currentOSVersion() {
    auto release = readText("/etc/os-release");
    // Tried only when the first file cannot be opened, not when it merely lacks a name.
    if (!release) release = readText("/usr/lib/os-release");
    utsname names{};
    // A failed uname still gives a text, ending in (kernel unknown).
    std::string kernel = ::uname(&names) == 0 ? std::string(names.release) : std::string("unknown");
    return osVersion(release, kernel);
}

std::string SupportAppInfo::chip(const std::optional<std::string>& machine) {
    if (!machine || machine->empty()) return "x86_64";
    if (*machine == "aarch64" || *machine == "arm64") return "arm64";
    return *machine;
}

std::string SupportAppInfo::currentChip() {
    utsname names{};
    // No machine name here leads to the x86_64 default.
    if (::uname(&names) != 0) return chip(std::nullopt);
    return chip(std::string(names.machine));
}

}  // namespace velmora

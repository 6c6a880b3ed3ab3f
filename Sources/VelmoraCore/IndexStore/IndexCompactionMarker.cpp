/*
 * Writes, deletes and judges the marker file that stands beside the database. A marker counts only
 * if its text is a positive process id, its age is within the limit and that process exists, so
 * one left by a crash lapses without being deleted.
 */
#include "IndexStore/IndexCompactionMarker.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace {

std::optional<std::string> readText(const std::filesystem::path& url) {
    std::ifstream in(url, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so the result is an empty string,
    // which parsePid refuses.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A base-10 signed 32-bit number: an optional sign, then digits only.
std::optional<std::int32_t> parsePid(std::string_view text) {
    // from_chars accepts a minus but no plus, hence this step: "+42" gives 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12x"; a number beyond 32 bits arrives as an
    // error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

IndexCompactionMarker::IndexCompactionMarker(const std::filesystem::path& databaseURL)
    : url_(databaseURL.string() + ".compacting") {}

void IndexCompactionMarker::write(int pid) const {
    try {
        VelmoraPaths::writePrivate(std::to_string(pid) + "\n", url_);
    } catch (...) {
        // Compaction goes on without a marker.
    }
}

void IndexCompactionMarker::remove() const {
    std::error_code ignored;
    std::filesystem::remove(url_, ignored);
}

bool IndexCompactionMarker::isActive(std::chrono::system_clock::time_point now) const {
    const auto text = readText(url_);
    if (!text) return false;
    const auto pid = parsePid(trimmed(*text));
    // kill() takes 0 and negative ids as process groups, so they must not reach it.
    if (!pid || *pid < 1) return false;
    struct stat st {};
    // If stat fails, the age test is skipped and the process test alone decides.
    if (::stat(url_.c_str(), &st) == 0) {
        const auto modified = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        if (now - modified > maximumAge) return false;
    }
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists under
    // another user.
    return ::kill(*pid, 0) == 0 || errno == EPERM;
}

}  // namespace velmora

#include "Trash/TrashInfoFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "Platform/FileDescriptor.hpp"
#include "Trash/FreedesktopTrash.hpp"

namespace velmora::TrashInfoFile {

namespace {

constexpr size_t kMaxInfoBytes = 64 * 1024;

// The text of an info file (never through a link, at most 64 KiB); none when
// it cannot be read.
std::optional<std::string> readInfo(const std::string& infoFile) {
    const FileDescriptor fd(open(infoFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    return textOf(fd.get());
}

bool digits(std::string_view text, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::string_view trimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::optional<std::string> infoPath(const std::string& trashedPath) {
    const auto slash = trashedPath.rfind('/');
    if (slash == std::string::npos || slash + 1 >= trashedPath.size()) return std::nullopt;
    const std::string folder = trashedPath.substr(0, slash);
    const std::string name = trashedPath.substr(slash + 1);
    if (folder.size() < 6 || folder.compare(folder.size() - 6, 6, "/files") != 0) return std::nullopt;
    return folder.substr(0, folder.size() - 6) + "/info/" + name + ".trashinfo";
}

std::optional<Date> parseDeletionDate(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = mktime(&local);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return dateFromUnix(seconds, 0);
}

std::optional<Date> readDeletionDate(const std::string& infoFile) {
    std::string text;
    {
        const FileDescriptor fd(open(infoFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (!fd.valid()) return std::nullopt;
        struct stat info {};
        if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        char buffer[4096];
        while (text.size() < kMaxInfoBytes) {
            const ssize_t n = read(fd.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }

    // The key counts only inside the [Trash Info] group.
    bool inGroup = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmedLine(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with('[')) {
            inGroup = line == "[Trash Info]";
        } else if (inGroup && line.starts_with("DeletionDate=")) {
            return parseDeletionDate(line.substr(13));
        }
    }
    return std::nullopt;
}

std::optional<std::string> textOf(int infoFd) {
    struct stat info {};
    if (fstat(infoFd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text;
    char buffer[4096];
    while (text.size() < kMaxInfoBytes) {
        const ssize_t n = read(infoFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

bool mayDescribe(const std::string& infoFile, const std::vector<std::string>& originals) {
    const auto text = readInfo(infoFile);
    return text && textMayDescribe(*text, originals);
}

bool textMayDescribe(const std::string& text, const std::vector<std::string>& originals) {
    static const std::string start = "[Trash Info]\nPath=";
    if (text.size() <= start.size()) return start.starts_with(text);
    if (!text.starts_with(start)) return false;
    const auto end = text.find('\n', start.size());
    const bool whole = end != std::string::npos;
    const std::string value = text.substr(start.size(), whole ? end - start.size() : std::string::npos);
    return std::any_of(originals.begin(), originals.end(), [&](const std::string& original) {
        const std::string encoded = FreedesktopTrash::percentEncode(original);
        if (whole) return value == encoded || encoded.ends_with("/" + value);
        return encoded.starts_with(value) || encoded.find("/" + value) != std::string::npos;
    });
}

bool writeRenamed(const std::string& oldInfo, const std::string& newInfo, const std::string& oldName,
                  const std::string& newName) {
    auto text = readInfo(oldInfo);
    if (!text) {
        if (errno == 0 || errno == EEXIST) errno = EIO;
        return false;
    }
    const std::string oldValue = FreedesktopTrash::percentEncode(oldName);
    const auto key = text->find("\nPath=");
    if (key != std::string::npos) {
        const auto end = text->find('\n', key + 1);
        const auto stop = end == std::string::npos ? text->size() : end;
        if (stop >= key + 6 + oldValue.size() &&
            text->compare(stop - oldValue.size(), oldValue.size(), oldValue) == 0) {
            text->replace(stop - oldValue.size(), oldValue.size(), FreedesktopTrash::percentEncode(newName));
        }
    }
    const FileDescriptor fd(
        open(newInfo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) return false;
    size_t written = 0;
    while (written < text->size()) {
        const ssize_t n = write(fd.get(), text->data() + written, text->size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno != 0 ? errno : EIO;
            unlink(newInfo.c_str());
            errno = error == EEXIST ? EIO : error;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace velmora::TrashInfoFile

/*
 * File helpers shared by the model store detectors: a tree walk that does not enter links,
 * size-limited reading of text and JSON, character tests on UTF-8 text, and path handling by text
 * alone. Failures come back as false or nothing rather than as exceptions from the JSON parser.
 */
#include "DevCaches/Detectors/ModelStoreFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora::ModelStoreFiles {

namespace {

// Visits a folder before its contents. lstat reports a link as a link, so linked folders are not
// entered and can't cause a loop. An entry that can't be read is still visited, with all flags
// false.
void walkFolder(const std::string& folder, int depth, const std::function<void(const WalkEntry&)>& visit) {
    for (const auto& path : DetectorUtil::children(folder)) {
        struct stat st {};
        WalkEntry entry{path, depth, false, false, false};
        if (lstat(path.c_str(), &st) == 0) {
            entry.isRegularFile = S_ISREG(st.st_mode);
            entry.isSymlink = S_ISLNK(st.st_mode);
            entry.isDirectory = S_ISDIR(st.st_mode);
        }
        visit(entry);
        if (entry.isDirectory) walkFolder(path, depth + 1, visit);
    }
}

// True for empty text, so callers that need content have to test for it. Malformed UTF-8 decodes
// to a negative value and fails whatever the test is.
template <typename Test>
bool everyCharacter(std::string_view text, Test test) {
    int32_t i = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0 || !test(c)) return false;
    }
    return true;
}

}  // namespace

// False means the root is no folder and nothing was visited. The root itself is not visited; its
// direct entries have depth 1.
bool walk(const std::string& root, const std::function<void(const WalkEntry&)>& visit) {
    if (!DetectorUtil::isDirectory(root)) return false;
    walkFolder(root, 1, visit);
    return true;
}

std::optional<std::string> readText(const std::string& path, int64_t limit) {
    // O_NOFOLLOW refuses a link as the last component, and O_NONBLOCK keeps a named pipe from
    // hanging the open before the file type is checked.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) return std::nullopt;
    std::string data;
    char buffer[65536];
    while (true) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
        // Checked again while reading, because the file can grow after its size was taken.
        if (static_cast<int64_t>(data.size()) > limit) return std::nullopt;
    }
    return data;
}

std::optional<nlohmann::json> readJSON(const std::string& path, int64_t limit) {
    const auto text = readText(path, limit);
    if (!text) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, turned into nothing below.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Because the test is negated, malformed UTF-8 also counts as having a control character. With
// formatToo, invisible ones such as the zero width space count too.
bool hasControlCharacter(std::string_view text, bool formatToo) {
    return !everyCharacter(text, [formatToo](UChar32 c) {
        const auto type = u_charType(c);
        return type != U_CONTROL_CHAR && !(formatToo && type == U_FORMAT_CHAR);
    });
}

// Slashes, dots and dashes fail, so accepted text can't add path components.
bool lettersAndDigitsOnly(std::string_view text) {
    if (text.empty()) return false;
    return everyCharacter(text, [](UChar32 c) {
        return u_isalpha(c) || u_isdigit(c) || u_charType(c) == U_LETTER_NUMBER ||
               u_charType(c) == U_OTHER_NUMBER;
    });
}

// "/a/b/" gives "b", while "/" alone gives an empty string.
std::string lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "/a/b/" gives "/a", "/a" gives "/" and a bare name gives ".".
std::string parentFolder(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string joined(const std::string& folder, std::string_view name) {
    if (folder.ends_with('/')) return folder + std::string(name);
    return folder + "/" + std::string(name);
}

}  // namespace velmora::ModelStoreFiles

/*
 * Opens the bundle folder, then Contents, then Info.plist, each one relative to the descriptor
 * before it, so that a folder renamed or swapped during the walk cannot redirect a later step. A
 * step that is not there ends the read with nothing, while other failures throw InfoPlistError
 * with the path in the message. The open file is then read under the size limit and its bytes go
 * to parse(), which also works on its own for bytes obtained elsewhere.
 */
#include "Apps/InfoPlist.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/FileDescriptor.hpp"
#include "Platform/PropertyList.hpp"

namespace velmora {

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
    throw InfoPlistError(what + ": " + std::strerror(error));
}

[[noreturn]] void failOpening(const std::string& path, int error) {
    fail("cannot open " + path, error);
}

// True for the errors that mean "there is no such file here".
bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// O_NOFOLLOW guards only the last component of a name, which is why read() opens Contents and
// Info.plist separately instead of passing one joined path. On failure errno is still that of the
// last attempt, and the callers depend on it.
int openAt(int dir, const char* name, int flags) {
    int fd;
    do {
        fd = ::openat(dir, name, flags | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string readBounded(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Copied first, because building the message allocates and may change errno.
        const int error = errno;
        fail("cannot read " + path, error);
    }
    if (!S_ISREG(st.st_mode)) throw InfoPlistError(path + " is not a regular file");
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > InfoPlist::maxBytes) {
        throw InfoPlistError(path + " is larger than 1 MiB");
    }
    // One byte more than expected shows a file that grew meanwhile; it may
    // still grow up to the limit.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    // For a 300-byte file the buffer holds 301: the first read normally fills 300 and the next
    // returns 0, which ends the loop. If byte 301 arrives too, the buffer grows once to 1,048,577
    // bytes; filling that as well means the limit is passed, and the check after the loop throws.
    std::size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            if (bytes.size() > InfoPlist::maxBytes) break;
            bytes.resize(InfoPlist::maxBytes + 1);
        }
        const auto n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            fail("cannot read " + path, error);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > InfoPlist::maxBytes) throw InfoPlistError(path + " is larger than 1 MiB");
    bytes.resize(used);
    return bytes;
}

}  // namespace

std::optional<InfoPlist> InfoPlist::read(const std::string& bundlePath) {
    // The bundle folder itself must not be a symbolic link either.
    FileDescriptor bundle(openAt(AT_FDCWD, bundlePath.c_str(), O_RDONLY | O_DIRECTORY));
    if (bundle.get() < 0) {
        const int error = errno;
        // ENOTDIR counts as missing as well, so a plain file where the bundle or Contents folder
        // should be gives nothing rather than an error.
        if (isMissing(error)) return std::nullopt;
        failOpening(bundlePath, error);
    }
    FileDescriptor contents(openAt(bundle.get(), "Contents", O_RDONLY | O_DIRECTORY));
    if (contents.get() < 0) {
        const int error = errno;
        if (isMissing(error)) return std::nullopt;
        failOpening(bundlePath + "/Contents", error);
    }
    const std::string plistPath = bundlePath + "/Contents/Info.plist";
    // Non-blocking, so that a FIFO in its place cannot stall the scan.
    FileDescriptor file(openAt(contents.get(), "Info.plist", O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        if (isMissing(error)) return std::nullopt;
        failOpening(plistPath, error);
    }
    return parse(readBounded(file.get(), plistPath));
}

InfoPlist InfoPlist::parse(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > maxBytes) throw InfoPlistError("not a property list");
    std::optional<PropertyList> decoded;
    try {
        decoded = PropertyList::parse(bytes);
    } catch (const PropertyListError&) {
        // Translated so that callers have a single exception type to handle.
        throw InfoPlistError("not a property list");
    }
    const PropertyListNode root = decoded->root();
    InfoPlist info;
    // A well-formed list with another root, such as an array, is no error: the result has
    // isDictionary false and no values.
    if (!root.isDictionary()) return info;
    info.isDictionary = true;
    info.bundleIdentifier = root["CFBundleIdentifier"].text();
    info.bundleDisplayName = root["CFBundleDisplayName"].text();
    info.bundleName = root["CFBundleName"].text();
    return info;
}

}  // namespace velmora

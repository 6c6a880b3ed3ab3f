/*
 * Builds every index error in one constructor, which joins a fixed text for the kind with a cause.
 * The static makers decide what goes in: an open failure first asks the file system for a reason
 * and falls back to the caught exception's own text, while migration, write and read failures use
 * that text directly. The two kinds without a cause carry a whole sentence instead.
 */
#include "IndexStore/IndexStoreError.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "Model/VisibleName.hpp"

namespace velmora {

namespace {

// The four texts ending in a colon and a space belong to the kinds for which the constructor
// appends a cause; both places must agree when a kind is added.
std::string fixedText(IndexStoreError::Kind kind) {
    switch (kind) {
        case IndexStoreError::Kind::migrationFailed:
            return "Index migration failed: ";
        case IndexStoreError::Kind::writeFailed:
            return "Index write failed: ";
        case IndexStoreError::Kind::readFailed:
            return "Index read failed: ";
        case IndexStoreError::Kind::updateRequired:
            return "Open Velmora once to update its index.";
        case IndexStoreError::Kind::compacting:
            return "Velmora is compacting its index, try again in a minute";
        case IndexStoreError::Kind::openFailed:
            return "Index open failed: ";
    }
    return {};
}

// What the system says keeps the index file from opening: the first of its
// folder missing, the file unreadable, the folder unwritable (the journal
// files live beside the index) and no space left; nothing when all look well.
std::optional<std::string> systemCause(const std::filesystem::path& databasePath) {
    const std::filesystem::path folder =
        databasePath.has_parent_path() ? databasePath.parent_path() : std::filesystem::path(".");
    struct stat info {};
    // Takes errno by value at the call, before building the strings can change it.
    const auto cause = [](int error, const std::filesystem::path& path) {
        return std::string(std::strerror(error)) + ": " + VisibleName::of(path.string());
    };
    if (::stat(folder.c_str(), &info) != 0) return cause(errno, folder);
    // A missing file is no cause, since opening for writing creates it; only one that exists but
    // refuses reading or writing counts.
    if (::access(databasePath.c_str(), F_OK) == 0 && ::access(databasePath.c_str(), R_OK | W_OK) != 0) {
        return cause(errno, databasePath);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return cause(errno, folder);
    struct statvfs space {};
    // A full disk does not make statvfs fail or set errno, so ENOSPC is passed by hand; if statvfs
    // itself fails, no cause is reported.
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return cause(ENOSPC, folder);
    return std::nullopt;
}

}  // namespace

IndexStoreError::IndexStoreError(Kind kind, std::exception_ptr cause, std::string detail)
    : kind_(kind), underlying_(std::move(cause)), description_(fixedText(kind)) {
    if (!detail.empty()) {
        description_ += detail;
    } else if (kind_ == Kind::migrationFailed || kind_ == Kind::writeFailed || kind_ == Kind::readFailed ||
               kind_ == Kind::openFailed) {
        // Reads the member because the parameter was already moved from; underlying_ is set before
        // this body runs.
        description_ += describe(underlying_);
    }
}

IndexStoreError IndexStoreError::openFailed(const std::filesystem::path& databasePath,
                                            std::exception_ptr cause) {
    auto detail = systemCause(databasePath);
    // An empty detail makes the constructor describe the caught exception instead.
    return IndexStoreError(Kind::openFailed, std::move(cause), detail ? *detail : std::string());
}

IndexStoreError IndexStoreError::migrationFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::migrationFailed, std::move(cause));
}

IndexStoreError IndexStoreError::writeFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::writeFailed, std::move(cause));
}

IndexStoreError IndexStoreError::readFailed(std::exception_ptr cause) {
    return IndexStoreError(Kind::readFailed, std::move(cause));
}

IndexStoreError IndexStoreError::updateRequired() {
    return IndexStoreError(Kind::updateRequired, nullptr);
}

IndexStoreError IndexStoreError::compacting() {
    return IndexStoreError(Kind::compacting, nullptr);
}

std::string IndexStoreError::describe(std::exception_ptr error) {
    if (!error) return "unknown error";
    try {
        // Rethrowing is how the exception behind the pointer is reached; one not derived from
        // std::exception has no text to give.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace velmora

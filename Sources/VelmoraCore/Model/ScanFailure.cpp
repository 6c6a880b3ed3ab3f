/*
 * Builds the record of one failed read and turns system errors into short phrases for the user.
 * Both readFailure overloads keep the technical text in errorDescription and the phrase from
 * readableReason in reason, and displayReason prefers the latter. The readableReason overloads
 * share one errno table: the exception pointer is rethrown to reach the exception overload, which
 * looks for an error code. Errors without a phrase fall back to their own message.
 */
#include "Model/ScanFailure.hpp"

#include <cerrno>
#include <climits>

#include <fmt/format.h>

namespace velmora {

namespace {

// Codes of other categories number their errors on their own, so an equal number there must not be
// read as an errno.
bool isOperatingSystemError(const std::error_code& error) {
    return error.category() == std::generic_category() || error.category() == std::system_category();
}

// The phrase for an errno value, matched by name so that the numbering of the
// platform does not matter; none for errors without a phrase.
std::optional<std::string> phraseForErrno(int code, const PlatformWords& words) {
    switch (code) {
        case EPERM:
            // The one phrase that names the platform, so it alone goes through the caller's words.
            return words.adapt("Blocked by macOS privacy (Full Disk Access)");
        case ENOENT:
            return "Removed while scanning";
        case EIO:
            return "Disk read error";
        case EDEADLK:
            return "File was busy";
        case EACCES:
            return "No permission";
        case ENOTDIR:
            return "Changed while scanning";
        case EAGAIN:
            return "File was busy";
        case ETIMEDOUT:
            return "Disk read error";
        default:
            return std::nullopt;
    }
}

// The operating-system error code carried by an exception, if any.
std::optional<std::error_code> osErrorOf(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        if (isOperatingSystemError(system->code())) return system->code();
    }
    return std::nullopt;
}

// The operating-system error of the exception nested inside `error`, if any.
std::optional<std::error_code> nestedOsError(const std::exception& error) {
    // std::throw_with_nested throws a type that also derives from std::nested_exception, so this
    // cast finds it from the plain exception. The null test must come first, as rethrow_exception
    // requires a non-null pointer.
    const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
    if (nested == nullptr || nested->nested_ptr() == nullptr) return std::nullopt;
    try {
        std::rethrow_exception(nested->nested_ptr());
    } catch (const std::exception& inner) {
        // Looks one level down only; an error nested inside `inner` is not examined.
        return osErrorOf(inner);
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

std::string_view ScanFailure::rawValue(Kind kind) {
    return kind == Kind::batchWrite ? "batchWrite" : "enumerationRead";
}

std::optional<ScanFailure::Kind> ScanFailure::kindFromRaw(std::string_view raw) {
    if (raw == "batchWrite") return Kind::batchWrite;
    if (raw == "enumerationRead") return Kind::enumerationRead;
    return std::nullopt;
}

ScanFailure ScanFailure::readFailure(const std::string& path, const std::error_code& error) {
    return ScanFailure{Kind::enumerationRead, 1, path + ": " + error.message(), path, readableReason(error)};
}

ScanFailure ScanFailure::readFailure(const std::string& path, const std::exception& error) {
    return ScanFailure{Kind::enumerationRead, 1, path + ": " + error.what(), path, readableReason(error)};
}

std::string ScanFailure::displayReason() const {
    if (reason) return *reason;
    if (kind == Kind::enumerationRead) return errorDescription;
    return fmt::format("Could not save {} rows: {}", count, errorDescription);
}

std::string ScanFailure::readableReason(const std::error_code& error, const PlatformWords& words) {
    if (isOperatingSystemError(error)) {
        if (auto phrase = phraseForErrno(error.value(), words)) return *phrase;
    }
    return error.message();
}

std::string ScanFailure::readableReason(const std::exception& error, const PlatformWords& words) {
    // The nested error decides only when it is an operating-system error.
    auto code = nestedOsError(error);
    // An outer EIO around a nested plain runtime_error still gives "Disk read error".
    if (!code) code = osErrorOf(error);
    if (code) {
        if (auto phrase = phraseForErrno(code->value(), words)) return *phrase;
    }
    // Also reached when a nested code has no phrase: the outer code is then not tried, and the
    // outer message is the result.
    return error.what();
}

std::string ScanFailure::readableReason(const std::exception_ptr& error, const PlatformWords& words) {
    if (error == nullptr) return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return readableReason(e, words);
    } catch (...) {
    }
    return "Unknown error";
}

}  // namespace velmora

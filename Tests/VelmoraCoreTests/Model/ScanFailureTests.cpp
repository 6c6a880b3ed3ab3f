/*
 * Checks how scan errors become short phrases for the user. readableReason() accepts an error
 * code, an exception or an exception pointer, looks for an operating-system error in it and maps
 * that to a phrase, or else returns the error's own description. The phrase then passes through
 * the platform's words, so the same code can read differently on macOS and Linux. A ScanFailure
 * keeps the raw description beside the phrase, and displayReason() chooses between them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "Model/ScanFailure.hpp"

using velmora::ScanFailure;

namespace {

// The generic category marks the value as a POSIX errno; without a category the number alone has
// no meaning.
std::error_code posix(int code) {
    return {code, std::generic_category()};
}

}  // namespace

// Several codes share a phrase: EDEADLK and EAGAIN both read "File was busy", EIO and ETIMEDOUT
// both "Disk read error".
TEST(ScanFailure, MapsOperatingSystemErrorsByName) {
    const struct {
        int code;
        const char* phrase;
    } cases[] = {
        // Linux has no privacy layer: EPERM reads as EACCES does.
        {EPERM, "No permission"},   {ENOENT, "Removed while scanning"}, {EIO, "Disk read error"},
        {EDEADLK, "File was busy"}, {EACCES, "No permission"},          {ENOTDIR, "Changed while scanning"},
        {EAGAIN, "File was busy"},  {ETIMEDOUT, "Disk read error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScanFailure::readableReason(posix(c.code)), c.phrase) << c.code;
        // On Linux the system category carries errno values as well, so both categories must map
        // alike.
        EXPECT_EQ(ScanFailure::readableReason(std::error_code(c.code, std::system_category())), c.phrase);
        // The word "open" given to the exception is part of its what() text but must not reach the
        // phrase.
        EXPECT_EQ(ScanFailure::readableReason(std::system_error(posix(c.code), "open")), c.phrase);
    }
    // The source text, as the macOS table keeps it, by every route.
    const auto& mac = velmora::PlatformWords::macOS();
    const std::string source = "Blocked by macOS privacy (Full Disk Access)";
    // EPERM maps to the macOS sentence, which the Linux words then rewrite to the "No permission"
    // expected above.
    EXPECT_EQ(ScanFailure::readableReason(posix(EPERM), mac), source);
    EXPECT_EQ(ScanFailure::readableReason(std::system_error(posix(EPERM), "open"), mac), source);
    EXPECT_EQ(ScanFailure::readableReason(std::make_exception_ptr(std::system_error(posix(EPERM), "open")), mac),
              source);
}

TEST(ScanFailure, UnmappedErrorsGiveTheirDescription) {
    // ENOSPC has no phrase of its own, so the system's message is passed on.
    EXPECT_EQ(ScanFailure::readableReason(posix(ENOSPC)), "No space left on device");
    // An error of another category is never read as an errno value.
    const auto other = std::make_error_code(std::io_errc::stream);
    // io_errc::stream has the value 1, the same number as EPERM on Linux. Mapping by number
    // without looking at the category would report "No permission" here.
    EXPECT_EQ(ScanFailure::readableReason(other), other.message());
    EXPECT_EQ(ScanFailure::readableReason(std::runtime_error("Unreadable file")), "Unreadable file");
}

// The innermost cause tells more than the step that wrapped it: EIO from "stat" is reported, not
// the EACCES of "read folder".
TEST(ScanFailure, NestedOperatingSystemErrorWins) {
    try {
        try {
            throw std::system_error(posix(EIO), "stat");
        } catch (...) {
            // Has to be called inside the handler, because it attaches the exception being handled
            // at that moment.
            std::throw_with_nested(std::system_error(posix(EACCES), "read folder"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(ScanFailure::readableReason(e), "Disk read error");
        // The exception pointer route must unwrap nested errors too.
        EXPECT_EQ(ScanFailure::readableReason(std::current_exception()), "Disk read error");
    }
    // A nested error that is not an operating-system error is ignored.
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            std::throw_with_nested(std::system_error(posix(ENOENT), "lstat"));
        }
    } catch (const std::exception& e) {
        // The inner runtime_error has no code, so the outer ENOENT decides and the text "inner" is
        // dropped.
        EXPECT_EQ(ScanFailure::readableReason(e), "Removed while scanning");
    }
}

TEST(ScanFailure, FilesystemErrorsAreOperatingSystemErrors) {
    std::error_code ec;
    // With an error code argument the constructor reports the missing folder through ec instead of
    // throwing.
    std::filesystem::directory_iterator("/no/such/folder/here", ec);
    // Fatal on purpose: without an error in ec the next check would have nothing to map.
    ASSERT_TRUE(ec);
    EXPECT_EQ(ScanFailure::readableReason(std::filesystem::filesystem_error("iterate", ec)),
              "Removed while scanning");
}

TEST(ScanFailure, ReadFailureOfAnEntry) {
    const auto failure = ScanFailure::readFailure("/data/a", posix(EACCES));
    EXPECT_EQ(failure.kind, ScanFailure::Kind::enumerationRead);
    EXPECT_EQ(failure.count, 1);
    // The description joins the path and the system's message for EACCES, whereas displayReason()
    // gives the short phrase without the path.
    EXPECT_EQ(failure.errorDescription, "/data/a: Permission denied");
    EXPECT_EQ(failure.path, "/data/a");
    EXPECT_EQ(failure.displayReason(), "No permission");
}

TEST(ScanFailure, DisplayReason) {
    ScanFailure batch{ScanFailure::Kind::batchWrite, 1000, "disk I/O error", std::nullopt, std::nullopt};
    // With no reason set, a failed batch builds its text from the count and the description; once
    // a reason is set, it replaces the whole text.
    EXPECT_EQ(batch.displayReason(), "Could not save 1000 rows: disk I/O error");
    batch.reason = "Disk read error";
    EXPECT_EQ(batch.displayReason(), "Disk read error");

    ScanFailure read{ScanFailure::Kind::enumerationRead, 1, "/x: Weird", "/x", std::nullopt};
    // A read failure without a reason shows its description as it is, since that already names the
    // path.
    EXPECT_EQ(read.displayReason(), "/x: Weird");
}

TEST(ScanFailure, KindRawValues) {
    EXPECT_EQ(ScanFailure::kindFromRaw("batchWrite"), ScanFailure::Kind::batchWrite);
    EXPECT_EQ(ScanFailure::kindFromRaw("enumerationRead"), ScanFailure::Kind::enumerationRead);
    // Raw names match exactly, so a different case or an empty string gives no kind.
    EXPECT_EQ(ScanFailure::kindFromRaw("BatchWrite"), std::nullopt);
    EXPECT_EQ(ScanFailure::kindFromRaw(""), std::nullopt);
    EXPECT_EQ(ScanFailure::rawValue(ScanFailure::Kind::batchWrite), "batchWrite");
}

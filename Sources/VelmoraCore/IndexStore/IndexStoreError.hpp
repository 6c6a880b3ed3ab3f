// The one error type of every index operation: what failed (the case) and the
// sentence the user sees, which ends with the underlying error's own
// description for the cases that carry one.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace velmora {

class IndexStoreError : public std::exception {
public:
    enum class Kind { migrationFailed, writeFailed, readFailed, updateRequired, compacting, openFailed };

    // "Index open failed: <cause>" where the cause is what keeps the file
    // from opening as the system sees it (its folder is missing or
    // read-only, no permission, no space left), else the database's own
    // description of the error (a file that is no index).
    static IndexStoreError openFailed(const std::filesystem::path& databasePath, std::exception_ptr cause);
    static IndexStoreError migrationFailed(std::exception_ptr cause);
    static IndexStoreError writeFailed(std::exception_ptr cause);
    static IndexStoreError readFailed(std::exception_ptr cause);
    static IndexStoreError updateRequired();
    static IndexStoreError compacting();

    Kind kind() const { return kind_; }
    // The underlying error, or null for the cases that carry none.
    std::exception_ptr underlying() const { return underlying_; }
    // The user-facing sentence.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    // The description of any error: its what() text.
    static std::string describe(std::exception_ptr error);

private:
    IndexStoreError(Kind kind, std::exception_ptr cause, std::string detail = {});

    Kind kind_;
    std::exception_ptr underlying_;
    std::string description_;
};

}  // namespace velmora

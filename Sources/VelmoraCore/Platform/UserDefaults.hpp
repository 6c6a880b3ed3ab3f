// The user's settings under "velmora.…" keys: one JSON object in
// $XDG_CONFIG_HOME/velmora/defaults.json (default ~/.config/velmora), written
// atomically with mode 0600. Every read takes the file anew, so a value that
// another process wrote counts at once; reads are bounded and never wait (a
// FIFO or a device at the path is refused). A change reads, changes and
// writes the file under an exclusive flock on "defaults.json.lock" beside it,
// so two processes that change different keys keep both. A file that exists
// but cannot be read as one JSON object is never overwritten: the store is
// then unavailable for writing, and reads find nothing. A date is kept as
// {"date": "YYYY-MM-DDTHH:MM:SS.sssZ"}, so a plain text or number never reads
// as a date.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

class UserDefaults {
public:
    using Date = std::chrono::sys_time<std::chrono::milliseconds>;

    explicit UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}
    // The defaults file of the current user.
    static UserDefaults standard();

    const std::filesystem::path& file() const { return file_; }

    // The value under the key; none when the key, the file or a readable
    // JSON object is missing.
    std::optional<nlohmann::json> object(std::string_view key) const;
    // The date under the key; none for a value of any other kind.
    std::optional<Date> date(std::string_view key) const;
    // Whether the key holds a value of any kind.
    bool contains(std::string_view key) const;
    // Whether a reader in another process can use the file: a missing file
    // (or folder) is an empty store and counts; a file that cannot be read
    // (no permission, an I/O error), a folder at the path or content that is
    // not one JSON object does not. Only reads.
    bool isAvailable() const;
    // The value read as a number: a number as stored, a flag as 0 or 1, a
    // text by its leading number (0 when it has none), anything else 0; none
    // when the key is missing.
    std::optional<double> number(std::string_view key) const;
    // The value read as a flag: true for a number other than 0 and for the
    // texts "YES", "true" and "1"; false otherwise and when missing.
    bool flag(std::string_view key) const;

    // Store or remove one key, keeping the others. Throws
    // std::filesystem::filesystem_error when the file cannot be written, or
    // when it exists but cannot be read as one JSON object (it is left as it is).
    void set(std::string_view key, const nlohmann::json& value) const;
    void setDate(std::string_view key, Date date) const;
    void remove(std::string_view key) const;
    // Several keys as one change (one lock, one write): each member of the
    // object `values` stored, then each key of `removed` taken away. Throws as
    // `set` does; nothing is written when nothing changes.
    void change(const nlohmann::json& values, const std::vector<std::string>& removed = {}) const;

    // The most that is read of the file; a larger one cannot be read.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

    // The stored text of a date, and the date of such a text.
    static std::string dateText(Date date);
    static std::optional<Date> dateFromText(std::string_view text);

private:
    // The stored object (empty when no file is there), or why the file
    // cannot serve as the store.
    struct Contents;
    Contents read() const;
    nlohmann::json readAll() const;

    std::filesystem::path file_;
};

}  // namespace velmora

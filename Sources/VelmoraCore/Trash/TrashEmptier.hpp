// Emptying the Trash folders of the home folder and of every mounted volume
// ourselves, in the freedesktop.org layout that file managers, gio and
// trash-cli share. Each entry of a trash's files folder is first renamed into
// the trash's own staging folder (expunged/), so a put-back or another tool
// racing us either gets the whole item or finds it gone, never half of it.
// The staged item is then deleted with PermanentRemoval (no link followed, no
// other file system entered) and only then loses its .trashinfo; what cannot
// be deleted is renamed back with its info kept, so it stays in the Trash.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "Trash/TrashLocation.hpp"

namespace velmora {

class TrashEmptier {
public:
    struct Outcome {
        enum class Kind { emptied, permissionDenied, failed };
        Kind kind = Kind::emptied;
        std::string message;  // failed: the first problem, one sentence
        // What was deleted, as PermanentRemoval measured it (the allocated
        // bytes of its files and links), also when emptying stopped or
        // failed part-way: from every trash, and of that from the home one.
        std::int64_t deletedBytes = 0;
        std::int64_t homeDeletedBytes = 0;

        static Outcome emptied(std::int64_t deleted = 0, std::int64_t homeDeleted = 0) {
            return {Kind::emptied, {}, deleted, homeDeleted};
        }
        // Never the result on Linux; kept for the model's fakes.
        static Outcome permissionDenied() { return {Kind::permissionDenied, {}}; }
        static Outcome failed(std::string message, std::int64_t deleted = 0, std::int64_t homeDeleted = 0) {
            return {Kind::failed, std::move(message), deleted, homeDeleted};
        }
        bool operator==(const Outcome&) const = default;
    };

    struct Options {
        std::stop_token stop;  // asked between entries
        std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
        // Test hook: an entry NAME of files/ was just staged.
        std::function<void(const std::string& entryPath)> afterStaging;
    };

    // Info files without their entry are left this long: a younger one may
    // be another tool's reservation for an item on its way in.
    static constexpr std::chrono::seconds orphanInfoAge{60};
    static constexpr const char* stagingFolder = "expunged";

    // Empties every location in order (each location's `url` is its files
    // folder). A missing trash counts as empty; a trash that cannot be opened
    // safely is left as it is and the others are still emptied.
    static Outcome empty(const std::vector<TrashLocation>& locations, const Options& options);
    static Outcome empty(const std::vector<TrashLocation>& locations);

    // The standard locations of this user: the home Trash, then each volume's.
    static Outcome emptySystem(std::stop_token stop);
};

}  // namespace velmora

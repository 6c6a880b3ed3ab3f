// The work of an incremental rescan, gathered from the change history: the
// folders whose direct contents must be listed again (relist) and the
// subtrees that must be read again in full (rewalk), with the number of
// events seen and whether a scan root itself was removed or moved. Also the
// small path rules the incremental code shares. Paths are compared by their
// bytes; only trailing "/" characters are trimmed.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChangeJournal/FSEvent.hpp"

namespace velmora {

class IncrementalChanges {
public:
    struct Lists {
        std::vector<std::string> rewalk;
        std::vector<std::string> relist;
    };

    IncrementalChanges() = default;
    explicit IncrementalChanges(const std::vector<std::string>& roots);

    const std::vector<std::string>& roots() const { return roots_; }
    const std::set<std::string>& relist() const { return relist_; }
    const std::set<std::string>& rewalk() const { return rewalk_; }
    long long eventsSeen() const { return eventsSeen_; }
    bool touchesRoot() const { return touchesRoot_; }

    // The longest root that holds the path (the first of equally long ones).
    std::optional<std::string> root(const std::string& path) const;
    // Records one event: its folder (or, for a folder-level event, the folder
    // itself) is to be listed again; an application's Info.plist also asks
    // for its bundle to be read again in full.
    void add(const FSEvent& event);
    // Asks for the subtree at the path to be read again in full.
    void addRewalk(const std::string& path);
    // Inserts a subtree to read again without any check (the caller checked
    // that it lies strictly below a root).
    void insertRewalk(const std::string& path) { rewalk_.insert(path); }
    // The outermost subtrees to read again, and the folders to list again
    // that lie in none of them; both ascending by bytes.
    Lists normalized() const;

    // Trailing "/" removed while the text is longer than one character.
    static std::string trimmed(std::string_view path);
    // The text before the last "/" ("/" for a top-level path; the path itself
    // when it holds no "/").
    static std::string parent(const std::string& path);
    // The bundle path of an application's "/Contents/Info.plist".
    static std::optional<std::string> appForInfoPlist(const std::string& path);
    // Whether a folder above the path (or, when inclusive, the path itself)
    // is in the set.
    static bool isInsideAny(const std::string& path, const std::set<std::string>& set, bool inclusive);
    // The members inside no other member, ascending by bytes.
    static std::vector<std::string> outermost(const std::set<std::string>& set);

    bool operator==(const IncrementalChanges&) const = default;

private:
    std::vector<std::string> roots_;
    std::set<std::string> relist_;
    std::set<std::string> rewalk_;
    long long eventsSeen_ = 0;
    bool touchesRoot_ = false;
};

}  // namespace velmora

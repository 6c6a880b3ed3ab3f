// The user's protected paths (never reclaimed) and skipped paths (left out of
// scans), with the path forms the list stores and compares and its answers
// for paths. A plain value: nothing here caches a key or a verdict.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/CleanCommand.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Protection/ProtectionEntry.hpp"
#include "Protection/ProtectionKind.hpp"
#include "Protection/ProtectionRowState.hpp"
#include "Protection/ProtectionVerdict.hpp"
#include "Protection/ScanSkipList.hpp"

namespace velmora {

struct DevCacheRecord;
struct ReclaimPlanItem;
class ProtectionPass;

struct ProtectionList {
    // The outcome of adding a path.
    struct AddResult {
        enum class Kind {
            added,           // text: the stored (normalised) path
            alreadyCovered,  // text: the entry of the same kind that covers the path
            refused,         // text: why the path may not be listed
        };
        Kind kind;
        std::string text;

        static AddResult added(std::string path) { return {Kind::added, std::move(path)}; }
        static AddResult alreadyCovered(std::string by) { return {Kind::alreadyCovered, std::move(by)}; }
        static AddResult refused(std::string why) { return {Kind::refused, std::move(why)}; }
        bool operator==(const AddResult&) const = default;
    };

    std::vector<ProtectionEntry> protected_;  // in the order they were added
    std::vector<ProtectionEntry> skipped;     // in the order they were added
    // Set only on the list that stands in for a file that could not be read.
    bool isUnreadable = false;

    static ProtectionList empty() { return {}; }
    static ProtectionList unreadable() { return {{}, {}, true}; }

    std::vector<std::string> protectedPaths() const;
    std::vector<std::string> skippedPaths() const;
    bool isEmpty() const { return protected_.empty() && skipped.empty() && !isUnreadable; }
    const std::vector<ProtectionEntry>& entries(ProtectionKind kind) const;
    std::vector<ProtectionEntry>& entries(ProtectionKind kind);

    // --- Path forms ---

    // Removes "." and ".." parts and empty parts; a path containing neither
    // "/." nor "//" comes back unchanged. Otherwise the result is absolute.
    static std::string lexical(std::string_view path);
    // The key under which two paths match: lexical, one trailing "/" dropped,
    // composed (NFC), lower-cased, and /private/{var,tmp,etc} folded where the
    // platform has those folders. Bytes that are not UTF-8 are kept as they
    // are between the folded runs: such a name never meets one with U+FFFD.
    static std::string key(std::string_view path);
    // The same under another platform's path rules (tests use the macOS table).
    static std::string key(std::string_view path, const PlatformPathRules& rules);
    // Whether `path` is `container` or lies below it, by keys.
    static bool isInside(std::string_view path, std::string_view container);
    // The stored form of an added path: tilde expanded, trailing slashes
    // dropped, links and dots resolved on disk when it exists.
    static std::string normalize(std::string_view path);
    // The form of a `path:` selector: tilde expanded, cleaned, and its parent
    // folder resolved on disk (a link named by the last component is kept).
    static std::string canonicalSelectorPath(std::string_view path);
    // "~" and "~/x" as the current user's home, "~name/x" as that user's
    // home (getpwnam_r); an unknown user or any other text is kept as it is.
    static std::string expandingTilde(std::string_view path);
    // Why a stored-form path may not be listed; nothing when it may.
    static std::optional<std::string> refusal(std::string_view path, std::string_view home);

    // --- Editing ---

    AddResult add(std::string_view path, ProtectionKind kind, std::chrono::system_clock::time_point now,
                  std::string_view home);
    // Removes every entry of the kind with the key of the path as given or
    // normalised; entries below it stay.
    void remove(std::string_view path, ProtectionKind kind);

    // --- Answers ---

    // Whether an entry of that kind has the same key as the path as given.
    bool contains(std::string_view path, ProtectionKind kind) const;
    // The first protected entry that the path is or lies inside.
    std::optional<std::string> protectingEntry(std::string_view path) const;
    // Every protected entry that lies strictly inside the path.
    std::vector<std::string> protectedInside(std::string_view path) const;
    ProtectionVerdict verdict(std::string_view path) const;
    // The path's verdict, and also `holds` when the command changes folders
    // (a Homebrew cleanup's Cellar) that are or hold a protected entry.
    ProtectionVerdict verdict(std::string_view path, const CleanCommand& command) const;
    // Pseudo URLs (no file) are allowed unless the list is unreadable.
    ProtectionVerdict verdict(const ReclaimPlanItem& item) const;
    // verdict(item) of each item, in order, in one pass (ProtectionPass): a
    // folder above several items is read from disk once, and each entry's
    // key is made once.
    std::vector<ProtectionVerdict> verdicts(const std::vector<ReclaimPlanItem>& items) const;

    // A developer-cache row: locked when withheld as a whole, partial when
    // only some of its members are.
    ProtectionRowState rowState(std::string_view path, const std::optional<std::vector<std::string>>& members,
                                const CleanCommand& command) const;
    ProtectionRowState rowState(const DevCacheRecord& record) const;

    // The skipped entries at, below or above one of the roots, sorted, once each.
    std::vector<std::string> skippedPaths(const std::vector<std::string>& roots) const;
    ScanSkipList scanSkipList() const { return ScanSkipList(skippedPaths()); }

    bool operator==(const ProtectionList&) const = default;

private:
    friend class ProtectionPass;

    // The answers above, within one pass.
    ProtectionVerdict verdict(std::string_view path, ProtectionPass& pass) const;
    ProtectionVerdict verdict(std::string_view path, const CleanCommand& command, ProtectionPass& pass) const;
    ProtectionVerdict verdict(const ReclaimPlanItem& item, ProtectionPass& pass) const;
    // The verdict for a path without a trailing "/", judged as written and as
    // reached on disk through the links in its parent folders.
    ProtectionVerdict judge(std::string_view path, ProtectionPass& pass) const;
    // The verdict for a path already cleaned (lexical, no trailing "/").
    ProtectionVerdict judgeCleaned(const std::string& cleaned, ProtectionPass& pass) const;
    // The first protected entry that a folder the command touches is inside or holds.
    std::optional<std::string> touchedRootHit(std::string_view path, const CleanCommand& command,
                                              ProtectionPass& pass) const;
};

}  // namespace velmora

/*
 * Decides whether a path may be reclaimed, by comparing folded keys of the path and of the
 * protected entries. A path is first judged as written, and if that allows it, again at the place
 * its parent folder resolves to on disk; a clean command adds the roots it touches. One
 * ProtectionPass supplies entry keys and resolved folders to a whole batch of questions, so the
 * list must not change while a pass is in use. An unreadable list withholds instead of allowing.
 * Adding, removing and skipping work on the same keys.
 */
#include "Protection/ProtectionList.hpp"

#include "DevCaches/DetectorBase/ToolCleanup.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/L10n.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/PathWithin.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/UnicodeText.hpp"
#include "Protection/ProtectionPass.hpp"
#include "Protection/ResolvedFolders.hpp"

#include <pwd.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace velmora {

namespace {

std::vector<std::string> pathsOf(const std::vector<ProtectionEntry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.path);
    return out;
}

bool isAscii(std::string_view s) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Canonical composition, then full lower-casing, of valid UTF-8.
std::string composedLowercaseText(std::string_view s) {
    if (isAscii(s)) {
        // ASCII composes to itself and lowers A-Z to a-z, as the root locale does.
        std::string out(s);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString text = UnicodeText::unicode(s);
    // If composition fails, the text is still lower-cased in the form it came in, so a key is
    // produced either way.
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(text, status);
        if (U_SUCCESS(status)) text = composed;
    }
    // The root locale keeps keys independent of the user's language; Turkish rules, for one, lower
    // "I" differently.
    text.toLower(icu::Locale::getRoot());
    return UnicodeText::utf8(text);
}

// composedLowercaseText of each run of valid UTF-8; bytes that are not UTF-8
// stay as they are, so that a name in another encoding keeps its own key and
// never meets a name written with U+FFFD.
std::string composedLowercase(std::string_view s) {
    if (isValidUTF8(s)) return composedLowercaseText(s);
    const auto* data = reinterpret_cast<const uint8_t*>(s.data());
    const auto length = static_cast<int32_t>(s.size());
    std::string out;
    int32_t runStart = 0;
    // U8_NEXT moves `at` past one character and makes c negative for an ill-formed sequence. For
    // "A", byte 0xFF, "B" the loop stops at the bad byte, adds "a" and then 0xFF unchanged, and
    // restarts the run at 2; the tail after the loop adds "b".
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(data, at, length, c);
        if (c >= 0) continue;
        out += composedLowercaseText(
            s.substr(static_cast<size_t>(runStart), static_cast<size_t>(start - runStart)));
        out.append(s.substr(static_cast<size_t>(start), static_cast<size_t>(at - start)));
        runStart = at;
    }
    out += composedLowercaseText(s.substr(static_cast<size_t>(runStart)));
    return out;
}

std::string withoutOneTrailingSlash(std::string p) {
    // The length test keeps "/" itself whole.
    if (p.size() >= 2 && p.back() == '/') p.pop_back();
    return p;
}

// "~" and "~/x" become the current user's home, "~name/x" that user's home;
// an unknown user leaves the text as it is.
std::string expandTilde(std::string_view path) {
    if (!path.starts_with('~')) return std::string(path);
    const auto slash = path.find('/');
    const auto user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    const auto rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    std::string home;
    if (user.empty()) {
        home = HomeFolder::path();
    } else {
        const std::string name(user);
        // sysconf gives -1 when it has no limit to report, hence the fallback size.
        long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        // getpwnam_r returns 0 for an unknown user as well and only leaves `found` null, so both
        // are tested.
        if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
            found->pw_dir == nullptr) {
            return std::string(path);
        }
        // pw_dir points into the buffer, so the text is copied out before the buffer goes.
        home = found->pw_dir;
    }
    // Avoids a double slash: "/h/u/" and "/x" give "/h/u/x".
    if (home.size() > 1 && home.back() == '/' && rest.starts_with('/')) home.pop_back();
    return home + std::string(rest);
}

// A folder and a name inside it ("/" + name for the root folder).
std::string joinedPath(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out != "/") out += '/';
    out.append(name);
    return out;
}

// The path with the folders above its last component resolved on disk, or
// nothing when they resolve to the folder as written (the path then stands
// where it is written). A last component of "." or ".." is no entry name, so
// the whole path is resolved then.
std::optional<std::string> resolvedParentForm(std::string_view path, ResolvedFolders& folders) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    // A text without "/" and the root folder itself have no parent to resolve.
    if (slash == std::string_view::npos || path == "/") return std::nullopt;
    const auto name = path.substr(slash + 1);
    if (name == "." || name == "..") return folders.canonical(path);
    // For "/x" the parent would be cut to empty text, so the root is named outright.
    const std::string_view written = slash == 0 ? std::string_view("/") : path.substr(0, slash);
    const std::string& parent = folders.canonical(written);
    if (parent == written) return std::nullopt;
    return joinedPath(parent, name);
}

// The key of a path already lexical and without a trailing "/": composed,
// lower-cased, and at most one /private fold (/private/var/x and /var/x
// share the key /var/x).
std::string cleanedKey(std::string_view cleaned, const PlatformPathRules& rules) {
    // Lower-casing comes before the fold, so "/Private/Var/x" folds too. It also means that a
    // prefix in the rules with a capital letter would never match.
    std::string k = composedLowercase(cleaned);
    constexpr std::string_view privateFolder = "/private";
    if (!k.starts_with(privateFolder)) return k;
    const std::string_view rest = std::string_view(k).substr(privateFolder.size());
    for (const auto& folder : rules.privateFoldedPrefixes) {
        // The prefix must end at a whole component: with "/var" as prefix, /private/var/x loses
        // "/private", but /private/variable keeps it.
        if (rest.starts_with(folder) && (rest.size() == folder.size() || rest[folder.size()] == '/')) {
            return k.erase(0, privateFolder.size());
        }
    }
    return k;
}

}  // namespace

std::vector<std::string> ProtectionList::protectedPaths() const {
    return pathsOf(protected_);
}

std::vector<std::string> ProtectionList::skippedPaths() const {
    return pathsOf(skipped);
}

const std::vector<ProtectionEntry>& ProtectionList::entries(ProtectionKind kind) const {
    return kind == ProtectionKind::skipped ? skipped : protected_;
}

// Hands out the list itself, so add and remove change it in place.
std::vector<ProtectionEntry>& ProtectionList::entries(ProtectionKind kind) {
    return kind == ProtectionKind::skipped ? skipped : protected_;
}

// Cleans the path by text alone and follows no links. "/a/./b//../c" gives "/a/c": "." and the
// empty piece are skipped and ".." takes away b. A ".." at the top is dropped.
std::string ProtectionList::lexical(std::string_view path) {
    // Such text has nothing to clean and comes back as it is, with a trailing "/" if it had one,
    // which is why callers strip that afterwards. Names such as "/.x" take the longer way and come
    // out unchanged.
    if (path.find("/.") == std::string_view::npos && path.find("//") == std::string_view::npos) {
        return std::string(path);
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const auto part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // The rebuilt path begins with "/" even if the input did not: "a//b" becomes "/a/b".
    std::string out = "/";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

std::string ProtectionList::key(std::string_view path) {
    return key(path, PlatformPathRules::system());
}

// The key is for comparison only: it has lost the letter case and perhaps "/private", so it should
// not be used to open a file. Links are not resolved here.
std::string ProtectionList::key(std::string_view path, const PlatformPathRules& rules) {
    return cleanedKey(withoutOneTrailingSlash(lexical(path)), rules);
}

bool ProtectionList::isInside(std::string_view path, std::string_view container) {
    // The shared rule, on the folded keys: case and composition do not count here.
    return PathWithin::atOrInside(key(path), key(container));
}

// Asks for an entry with the same key; a path merely inside an entry does not count.
bool ProtectionList::contains(std::string_view path, ProtectionKind kind) const {
    const auto k = key(path);
    const auto& list = entries(kind);
    return std::any_of(list.begin(), list.end(), [&](const ProtectionEntry& e) { return key(e.path) == k; });
}

// Returns the first entry, in list order, that is the path or lies above it, spelled as stored and
// not as its key.
std::optional<std::string> ProtectionList::protectingEntry(std::string_view path) const {
    const auto k = key(path);
    for (const auto& e : protected_) {
        if (PathWithin::atOrInside(k, key(e.path))) return e.path;
    }
    return std::nullopt;
}

std::vector<std::string> ProtectionList::protectedInside(std::string_view path) const {
    const auto k = key(path);
    std::vector<std::string> out;
    for (const auto& e : protected_) {
        const auto entryKey = key(e.path);
        // An entry equal to the path is left out, since protectingEntry covers that case.
        if (entryKey != k && PathWithin::atOrInside(entryKey, k)) out.push_back(e.path);
    }
    return out;
}

// Makes a pass for a single question; callers with many paths should share one through the
// overload below.
ProtectionVerdict ProtectionList::verdict(std::string_view path) const {
    ProtectionPass pass(*this);
    return verdict(path, pass);
}

ProtectionVerdict ProtectionList::verdict(std::string_view path, ProtectionPass& pass) const {
    // This test must come first: an unreadable list may hold no entries, and the next line would
    // then allow everything.
    if (isUnreadable) return ProtectionVerdict::listUnreadable();
    if (protected_.empty() || !path.starts_with('/')) return ProtectionVerdict::allowed();
    return judge(path, pass);
}

// Expects q to be lexical and without a trailing "/". entryKeys[i] has to belong to protected_[i],
// so the pass must have been made from this list.
ProtectionVerdict ProtectionList::judgeCleaned(const std::string& q, ProtectionPass& pass) const {
    // protectingEntry, else the first of protectedInside.
    const auto k = cleanedKey(q, PlatformPathRules::system());
    const auto& entryKeys = pass.entryKeys();
    const ProtectionEntry* held = nullptr;
    for (std::size_t i = 0; i < protected_.size(); ++i) {
        const auto& entryKey = entryKeys[i];
        if (PathWithin::atOrInside(k, entryKey)) return ProtectionVerdict::inside(protected_[i].path);
        // Only remembered, because a later entry may still contain the path and that answer wins.
        // With /a/b/c and then /a protected, /a/b first notes /a/b/c, then returns inside /a.
        if (held == nullptr && entryKey != k && PathWithin::atOrInside(entryKey, k)) held = &protected_[i];
    }
    return held != nullptr ? ProtectionVerdict::holds(held->path) : ProtectionVerdict::allowed();
}

ProtectionVerdict ProtectionList::judge(std::string_view path, ProtectionPass& pass) const {
    const auto q = withoutOneTrailingSlash(lexical(path));
    auto v = judgeCleaned(q, pass);
    // A refusal for the written path settles the matter without looking at the disk.
    if (!v.isAllowed()) return v;
    // An item reached through a linked folder moves the real folder's entry:
    // judge that place too, so a link cannot carry a protected item away.
    const auto resolved = resolvedParentForm(path, pass.folders());
    // Resolving starts from the path as given, not from q, because after a linked folder ".."
    // leads somewhere else on disk than it does in the text.
    if (!resolved) return v;
    // If /h/link leads to /data and /data/x is protected, /h/link/x is allowed as written but
    // becomes /data/x here and is refused.
    const auto place = withoutOneTrailingSlash(lexical(*resolved));
    if (place != q) return judgeCleaned(place, pass);
    return v;
}

ProtectionVerdict ProtectionList::verdict(std::string_view path, const CleanCommand& command) const {
    ProtectionPass pass(*this);
    return verdict(path, command, pass);
}

ProtectionVerdict ProtectionList::verdict(std::string_view path, const CleanCommand& command,
                                          ProtectionPass& pass) const {
    auto v = verdict(path, pass);
    if (!v.isAllowed() || protected_.empty()) return v;
    // A hit on a root the command touches is reported as "holds", even if the protected entry lies
    // outside the path itself.
    if (auto hit = touchedRootHit(path, command, pass)) return ProtectionVerdict::holds(*hit);
    return v;
}

ProtectionVerdict ProtectionList::verdict(const ReclaimPlanItem& item) const {
    ProtectionPass pass(*this);
    return verdict(item, pass);
}

ProtectionVerdict ProtectionList::verdict(const ReclaimPlanItem& item, ProtectionPass& pass) const {
    // Nothing to decode while nothing is protected and the list was read.
    if (!isUnreadable && protected_.empty()) return ProtectionVerdict::allowed();
    const auto path = item.filePath();
    // Without a path there is nothing to compare, but an unreadable list still withholds the item.
    if (!path) return isUnreadable ? ProtectionVerdict::listUnreadable() : ProtectionVerdict::allowed();
    return verdict(*path, item.cleanCommand, pass);
}

// Gives one verdict per item in the same order, so results can be matched by position.
std::vector<ProtectionVerdict> ProtectionList::verdicts(const std::vector<ReclaimPlanItem>& items) const {
    ProtectionPass pass(*this);
    std::vector<ProtectionVerdict> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(verdict(item, pass));
    return out;
}

// Calls judge directly and so skips the tests for an unreadable or empty list; callers must have
// made them already, as both present ones do.
std::optional<std::string> ProtectionList::touchedRootHit(std::string_view path, const CleanCommand& command,
                                                          ProtectionPass& pass) const {
    for (const auto& root : ToolCleanup::touchedRoots(command, path)) {
        if (!root.starts_with('/')) continue;
        if (auto v = judge(root, pass); !v.isAllowed()) return v.protectedPath();
    }
    return std::nullopt;
}

ProtectionRowState ProtectionList::rowState(std::string_view path,
                                            const std::optional<std::vector<std::string>>& members,
                                            const CleanCommand& command) const {
    if (isUnreadable) return ProtectionRowState::locked(ProtectionVerdict::listUnreadable());
    if (protected_.empty() || !path.starts_with('/')) return ProtectionRowState::free();
    // A row's members mostly share their folders: each is read once.
    ProtectionPass pass(*this);
    auto v = verdict(path, pass);
    // A row inside a protected entry is locked before its members are considered.
    if (v.kind() == ProtectionVerdict::Kind::inside) return ProtectionRowState::locked(v);
    if (v.isAllowed()) {
        if (auto hit = touchedRootHit(path, command, pass)) v = ProtectionVerdict::holds(*hit);
    }
    // With members given, they alone decide from here on, and a "holds" verdict for the row is set
    // aside. Of five members, two refused give partial(2), five refused lock the row, and none
    // leaves it free.
    if (members && !members->empty()) {
        std::vector<const std::string*> affected;
        for (const auto& member : *members) {
            // A member that doesn't begin with "/" is never counted as refused but still counts in
            // the total, so it keeps the row from being fully locked.
            if (member.starts_with('/') && !verdict(member, pass).isAllowed()) affected.push_back(&member);
        }
        if (affected.empty()) return ProtectionRowState::free();
        // The locked row shows the verdict of the first refused member.
        if (affected.size() == members->size())
            return ProtectionRowState::locked(verdict(*affected.front(), pass));
        return ProtectionRowState::partial(static_cast<int64_t>(affected.size()));
    }
    if (v.kind() == ProtectionVerdict::Kind::holds) return ProtectionRowState::locked(v);
    return ProtectionRowState::free();
}

ProtectionRowState ProtectionList::rowState(const DevCacheRecord& record) const {
    const auto grouping = record.grouping();
    if (grouping.kind == DevCacheRecord::Grouping::Kind::members) {
        std::vector<std::string> paths;
        for (const auto& m : grouping.members) paths.push_back(m.path);
        // Grouped rows are judged member by member as plain folder removals; their stored command
        // is not read.
        return rowState(record.path, paths, CleanCommand::removeDirectory());
    }
    CleanCommand command = CleanCommand::removeDirectory();
    try {
        command = CleanCommand::fromJSONText(record.cleanCommandJSON);
    } catch (const CleanCommand::DecodeError&) {
        // A command that does not decode is treated as a Trash move of the row.
    }
    return rowState(record.path, std::nullopt, command);
}

// The tilde is expanded first, so that canonical receives a real path.
std::string ProtectionList::normalize(std::string_view path) {
    return ScanRootPath::canonical(expandTilde(path));
}

std::string ProtectionList::expandingTilde(std::string_view path) {
    return expandTilde(path);
}

// Resolves only the folders above the last component, so a selector that names a link keeps naming
// the link and not its target. Text that is still not a full path after tilde expansion is
// returned as it is.
std::string ProtectionList::canonicalSelectorPath(std::string_view path) {
    const std::string expanded = expandTilde(path);
    if (!expanded.starts_with('/')) return expanded;
    const std::string cleaned = withoutOneTrailingSlash(lexical(expanded));
    // The root has no last component to split off.
    if (cleaned == "/") return cleaned;
    const auto slash = cleaned.rfind('/');
    const std::string parent = ScanRootPath::canonical(slash == 0 ? "/" : cleaned.substr(0, slash));
    const std::string name = cleaned.substr(slash + 1);
    return joinedPath(parent, name);
}

// Expects a path already normalised, as add passes it, and gives nothing when the path is
// acceptable. Home is compared both as given and in canonical form, since the caller's spelling
// may go through a link.
std::optional<std::string> ProtectionList::refusal(std::string_view path, std::string_view home) {
    if (!path.starts_with('/')) return std::string("Not a full path");
    if (path == "/") return std::string("The whole disk cannot be listed");
    if (path == ScanRootPath::canonical(std::string(home)) || path == home) {
        return L10n::tr("Pick a folder inside your home");
    }
    return std::nullopt;
}

ProtectionList::AddResult ProtectionList::add(std::string_view path, ProtectionKind kind,
                                              std::chrono::system_clock::time_point now,
                                              std::string_view home) {
    std::string n = normalize(path);
    if (auto why = refusal(n, home)) return AddResult::refused(std::move(*why));
    auto& list = entries(kind);
    for (const auto& e : list) {
        // Covers an equal entry as well as one above. The reverse is not merged: adding /a when
        // /a/b is listed keeps both.
        if (isInside(n, e.path)) return AddResult::alreadyCovered(e.path);
    }
    list.push_back({n, now});
    return AddResult::added(std::move(n));
}

void ProtectionList::remove(std::string_view path, ProtectionKind kind) {
    // Both spellings are tried, because the stored path may match the text as given or only its
    // normalised form, for example when a link has changed since it was added.
    const std::set<std::string> keys{key(path), key(normalize(path))};
    std::erase_if(entries(kind), [&](const ProtectionEntry& e) { return keys.contains(key(e.path)); });
}

std::vector<std::string> ProtectionList::skippedPaths(const std::vector<std::string>& roots) const {
    std::set<std::string> found;
    for (const auto& e : skipped) {
        for (const auto& root : roots) {
            // Both directions matter: for the root /h/a, the entry /h/a/b leaves out a part of it
            // and the entry /h covers all of it.
            if (isInside(e.path, root) || isInside(root, e.path)) {
                found.insert(e.path);
                break;
            }
        }
    }
    // The set makes the result sorted and free of repeats, whatever the order of the list.
    return {found.begin(), found.end()};
}

}  // namespace velmora

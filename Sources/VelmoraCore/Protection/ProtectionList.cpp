#include "Protection/ProtectionList.hpp"

#include "Action/ReclaimPlanItem.hpp"
#include "Action/ToolCleanup.hpp"
#include "Intelligence/DevCacheRecord.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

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
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Canonical composition, then full lower-casing. Bytes that are not UTF-8
// read as replacement characters.
std::string composedLowercase(std::string_view s) {
    if (isAscii(s)) {
        std::string out(s);
        for (auto& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(text, status);
        if (U_SUCCESS(status)) text = composed;
    }
    text.toLower(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string withoutOneTrailingSlash(std::string p) {
    if (p.size() >= 2 && p.back() == '/') p.pop_back();
    return p;
}

bool keyInside(std::string_view k, std::string_view c) {
    if (c == "/") return k.starts_with('/');
    if (!k.starts_with(c)) return false;
    return k.size() == c.size() || k[c.size()] == '/';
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

std::vector<ProtectionEntry>& ProtectionList::entries(ProtectionKind kind) {
    return kind == ProtectionKind::skipped ? skipped : protected_;
}

std::string ProtectionList::lexical(std::string_view path) {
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

std::string ProtectionList::key(std::string_view path, const PlatformPathRules& rules) {
    std::string k = composedLowercase(withoutOneTrailingSlash(lexical(path)));
    // At most one fold: /private/var/x and /var/x share the key /var/x.
    for (const auto& folder : rules.privateFoldedPrefixes) {
        const std::string prefixed = "/private" + folder;
        if (k == prefixed || (k.starts_with(prefixed) && k[prefixed.size()] == '/')) {
            return k.replace(0, prefixed.size(), folder);
        }
    }
    return k;
}

bool ProtectionList::isInside(std::string_view path, std::string_view container) {
    return keyInside(key(path), key(container));
}

bool ProtectionList::contains(std::string_view path, ProtectionKind kind) const {
    const auto k = key(path);
    const auto& list = entries(kind);
    return std::any_of(list.begin(), list.end(), [&](const ProtectionEntry& e) { return key(e.path) == k; });
}

std::optional<std::string> ProtectionList::protectingEntry(std::string_view path) const {
    const auto k = key(path);
    for (const auto& e : protected_) {
        if (keyInside(k, key(e.path))) return e.path;
    }
    return std::nullopt;
}

std::vector<std::string> ProtectionList::protectedInside(std::string_view path) const {
    const auto k = key(path);
    std::vector<std::string> out;
    for (const auto& e : protected_) {
        const auto entryKey = key(e.path);
        if (entryKey != k && keyInside(entryKey, k)) out.push_back(e.path);
    }
    return out;
}

ProtectionVerdict ProtectionList::verdict(std::string_view path) const {
    if (isUnreadable) return ProtectionVerdict::listUnreadable();
    if (protected_.empty() || !path.starts_with('/')) return ProtectionVerdict::allowed();
    const auto q = withoutOneTrailingSlash(lexical(path));
    if (auto entry = protectingEntry(q)) return ProtectionVerdict::inside(*entry);
    if (auto inside = protectedInside(q); !inside.empty()) return ProtectionVerdict::holds(inside.front());
    return ProtectionVerdict::allowed();
}

ProtectionVerdict ProtectionList::verdict(std::string_view path, const CleanCommand& command) const {
    auto v = verdict(path);
    if (!v.isAllowed() || protected_.empty()) return v;
    if (auto hit = touchedRootHit(path, command)) return ProtectionVerdict::holds(*hit);
    return v;
}

ProtectionVerdict ProtectionList::verdict(const ReclaimPlanItem& item) const {
    const auto path = item.filePath();
    if (!path) return isUnreadable ? ProtectionVerdict::listUnreadable() : ProtectionVerdict::allowed();
    return verdict(*path, item.cleanCommand);
}

std::optional<std::string> ProtectionList::touchedRootHit(std::string_view path,
                                                          const CleanCommand& command) const {
    for (const auto& root : ToolCleanup::touchedRoots(command, path)) {
        if (!root.starts_with('/')) continue;
        const auto r = withoutOneTrailingSlash(lexical(root));
        if (auto entry = protectingEntry(r)) return entry;
        if (auto inside = protectedInside(r); !inside.empty()) return inside.front();
    }
    return std::nullopt;
}

ProtectionRowState ProtectionList::rowState(std::string_view path,
                                            const std::optional<std::vector<std::string>>& members,
                                            const CleanCommand& command) const {
    if (isUnreadable) return ProtectionRowState::locked(ProtectionVerdict::listUnreadable());
    if (protected_.empty() || !path.starts_with('/')) return ProtectionRowState::free();
    auto v = verdict(path);
    if (v.kind() == ProtectionVerdict::Kind::inside) return ProtectionRowState::locked(v);
    if (v.isAllowed()) {
        if (auto hit = touchedRootHit(path, command)) v = ProtectionVerdict::holds(*hit);
    }
    if (members && !members->empty()) {
        std::vector<const std::string*> affected;
        for (const auto& member : *members) {
            if (member.starts_with('/') && !verdict(member).isAllowed()) affected.push_back(&member);
        }
        if (affected.empty()) return ProtectionRowState::free();
        if (affected.size() == members->size()) return ProtectionRowState::locked(verdict(*affected.front()));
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

std::vector<std::string> ProtectionList::skippedPaths(const std::vector<std::string>& roots) const {
    std::set<std::string> found;
    for (const auto& e : skipped) {
        for (const auto& root : roots) {
            if (isInside(e.path, root) || isInside(root, e.path)) {
                found.insert(e.path);
                break;
            }
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace velmora

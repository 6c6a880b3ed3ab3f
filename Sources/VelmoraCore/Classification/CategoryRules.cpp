/*
 * Decides a category in three steps, each tried only when the one before gave nothing:
 * per-application folder, fragment table, extension. The table and extension steps exist in two
 * forms, one for ASCII paths and one for the rest, and both forms must keep giving the same
 * answer. The ASCII form looks fragments up through an index built at compile time from the rule
 * table, so a changed table needs no change here as long as the compile-time checks hold.
 */
#include "Classification/CategoryRules.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

constexpr std::string_view kCachesPrefix = "/Library/Caches/";
constexpr std::string_view kLogsPrefix = "/Library/Logs/";

constexpr std::size_t computeLongestExtension() {
    std::size_t longest = 0;
    for (auto ext : CategoryRules::mediaExtensions) longest = std::max(longest, ext.size());
    for (auto ext : CategoryRules::documentExtensions) longest = std::max(longest, ext.size());
    return longest;
}

constexpr std::size_t kLongestExtension = computeLongestExtension();
// Seven is the length of "numbers". The value sizes the stack buffer in extensionCategoryASCII, so
// a longer extension added to either list stops the build here until this figure is updated.
static_assert(kLongestExtension == 7);

constexpr std::size_t kRuleCount = CategoryRules::prefixRules.size();

// Every fragment begins with "/". The byte form visits each "/" of the path
// once and tries only the fragments whose second byte matches the byte after
// it, in table order; the smallest table position found anywhere is the
// first fragment of the table that occurs in the path.
struct SlashIndex {
    // Row b lists the table positions of the fragments whose second byte is b, and count[b] says
    // how many entries of that row are filled; the rest stay zero and must not be read as rule 0.
    std::array<std::array<std::uint8_t, kRuleCount>, 128> rules{};
    std::array<std::uint8_t, 128> count{};
};

constexpr SlashIndex makeSlashIndex() {
    SlashIndex index;
    // Going up through the table leaves each row in ascending order, which the early break in
    // fragmentRuleASCII depends on. For example, "/.npm/_cacache" is filed under ".", after
    // "/.docker/desktop/".
    for (std::size_t i = 0; i < kRuleCount; ++i) {
        const auto fragment = CategoryRules::prefixRules[i].fragment;
        const auto second = static_cast<std::uint8_t>(fragment[1]);
        index.rules[second][index.count[second]++] = static_cast<std::uint8_t>(i);
    }
    return index;
}

constexpr SlashIndex kSlashIndex = makeSlashIndex();

constexpr bool allFragmentsStartWithSlash() {
    for (const auto& rule : CategoryRules::prefixRules) {
        if (rule.fragment.size() < 2 || rule.fragment[0] != '/') return false;
    }
    return true;
}
// The index reads fragment[1] and the search stops only at "/", so a fragment of one byte or with
// another first byte would break the lookup.
static_assert(allFragmentsStartWithSlash());

// Has to run before the table, whose "/Library/Caches" entry would claim these paths as System
// Data. "/Library/Caches/org.example.App/x" has a "." in its segment and gives apps;
// "/Library/Caches/Homebrew/x" has none and goes on to the table, which makes it a developer
// cache.
std::optional<Category> perAppFolder(std::string_view path) {
    for (const auto marker : {kCachesPrefix, kLogsPrefix}) {
        const auto segment = CategoryRules::perAppBundleIdSegment(path, marker);
        if (segment && segment->find('.') != std::string_view::npos) return Category::apps;
    }
    return std::nullopt;
}

std::optional<Category> fragmentRuleASCII(std::string_view path) {
    // The lowest matching position so far; kRuleCount means no match. In "/.Trash/go/pkg/mod/x"
    // the first slash sets it to 48 and the second lowers it to 23, so the path is a developer
    // cache although the Trash fragment comes earlier in the path. At 0 nothing can improve it and
    // the loop ends.
    std::size_t best = kRuleCount;
    const char* const begin = path.data();
    const char* const end = begin + path.size();
    const char* p = begin;
    while (best > 0 && p < end) {
        const auto* slash = static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(end - p)));
        // A slash that ends the path can't start a match, since a fragment has at least two bytes;
        // stopping here also keeps slash[1] inside the view.
        if (slash == nullptr || slash + 1 >= end) break;
        // The mask keeps the row number below 128 whatever the byte is; the full comparison below
        // still decides.
        const auto next = static_cast<std::uint8_t>(slash[1]) & 0x7F;
        const auto remaining = static_cast<std::size_t>(end - slash);
        for (std::size_t k = 0; k < kSlashIndex.count[next]; ++k) {
            const std::size_t rule = kSlashIndex.rules[next][k];
            // Later entries of the row have higher positions, so none of them could beat the
            // current best.
            if (rule >= best) break;
            const auto fragment = CategoryRules::prefixRules[rule].fragment;
            if (fragment.size() <= remaining && std::memcmp(slash, fragment.data(), fragment.size()) == 0) {
                best = rule;
                break;
            }
        }
        p = slash + 1;
    }
    if (best == kRuleCount) return std::nullopt;
    return CategoryRules::prefixRules[best].category;
}

std::optional<Category> fragmentRuleGeneral(std::string_view path) {
    // Walks the table in order, so the first hit is already the lowest position and no best value
    // has to be kept.
    for (const auto& rule : CategoryRules::prefixRules) {
        if (path.find(rule.fragment) != std::string_view::npos) return rule.category;
    }
    return std::nullopt;
}

// The text after the last "." of the last component, trailing "/" ignored;
// nothing when the last component has no ".".
std::optional<std::string_view> rawExtension(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // Here i is one past the byte under test, so substr(i) starts just after the ".".
    // "/a/b.tar.gz" gives "gz", ".profile" gives "profile", and a name ending in "." gives an
    // empty view, which callers treat as no extension.
    for (std::size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (c == '/') return std::nullopt;
        if (c == '.') return path.substr(i);
    }
    return std::nullopt;
}

Category extensionCategory(std::string_view lowered) {
    if (std::find(CategoryRules::mediaExtensions.begin(), CategoryRules::mediaExtensions.end(), lowered) !=
        CategoryRules::mediaExtensions.end()) {
        return Category::media;
    }
    if (std::find(CategoryRules::documentExtensions.begin(), CategoryRules::documentExtensions.end(),
                  lowered) != CategoryRules::documentExtensions.end()) {
        return Category::documents;
    }
    return Category::other;
}

Category extensionCategoryASCII(std::string_view path) {
    const auto ext = rawExtension(path);
    // The length test keeps the loop below inside the buffer and loses nothing, since a longer
    // extension is in neither list.
    if (!ext || ext->empty() || ext->size() > kLongestExtension) return Category::other;
    char lowered[kLongestExtension];
    for (std::size_t i = 0; i < ext->size(); ++i) {
        const char c = (*ext)[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extensionCategory(std::string_view(lowered, ext->size()));
}

Category extensionCategoryGeneral(std::string_view path) {
    const auto ext = rawExtension(path);
    if (!ext || ext->empty()) return Category::other;
    // The lowered text lives until this full expression ends, which is enough because the result
    // is a plain enum value.
    return extensionCategory(UnicodeText::lowered(*ext));
}

bool isASCII(std::string_view path) {
    return std::all_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<std::string_view> CategoryRules::perAppBundleIdSegment(std::string_view path,
                                                                     std::string_view marker) {
    // Only the first occurrence counts: "/Library/Caches//x" has an empty component there and
    // gives nothing, even if the marker appears again later.
    const auto at = path.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    auto segment = path.substr(at + marker.size());
    segment = segment.substr(0, segment.find('/'));
    if (segment.empty()) return std::nullopt;
    return segment;
}

Category CategoryRules::classify(std::string_view path) {
    return isASCII(path) ? classifyASCII(path) : classifyGeneral(path);
}

Category CategoryRules::classify(std::string_view path, const FlatpakInstallations& flatpak) {
    // Comes first so that neither a fragment nor an extension, such as a ".png" inside an
    // installed application, can decide otherwise.
    if (flatpak.isInsideAppsFolder(path)) return Category::apps;
    return classify(path);
}

Category CategoryRules::classifyASCII(std::string_view path) {
    if (const auto category = perAppFolder(path)) return *category;
    if (const auto category = fragmentRuleASCII(path)) return *category;
    return extensionCategoryASCII(path);
}

Category CategoryRules::classifyGeneral(std::string_view path) {
    if (const auto category = perAppFolder(path)) return *category;
    if (const auto category = fragmentRuleGeneral(path)) return *category;
    return extensionCategoryGeneral(path);
}

}  // namespace velmora

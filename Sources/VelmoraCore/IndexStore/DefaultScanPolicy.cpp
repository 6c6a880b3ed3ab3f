/*
 * Chooses a default scan from a list and decides by path text alone whether a scan's roots include
 * the home folder. Paths lose their trailing slashes and are brought to composed Unicode form
 * before comparison, so differently encoded spellings of one name match. The caller supplies the
 * coverage test, which keeps index access out of this code.
 */
#include "IndexStore/DefaultScanPolicy.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// The canonical composed form, so that canonically equivalent texts compare
// equal character for character; text that cannot be normalised stays as is.
std::string composed(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    const auto unicode = UnicodeText::unicode(text);
    if (nfc->isNormalized(unicode, status) && U_SUCCESS(status)) return text;
    // The check above may have left a failure in `status`, and ICU calls do nothing when handed
    // one.
    status = U_ZERO_ERROR;
    const auto normalized = nfc->normalize(unicode, status);
    if (U_FAILURE(status)) return text;
    return UnicodeText::utf8(normalized);
}

}  // namespace

// The first complete, non-excluded scan that covers home wins; failing that, the first complete,
// non-excluded one, and none if there is no such scan. The order of `scans` therefore decides
// between equals.
std::optional<ScanSummary> DefaultScanPolicy::choose(const std::vector<ScanSummary>& scans,
                                                     const std::set<std::string>& excluding,
                                                     const CoversHome& coversHome) {
    const ScanSummary* first = nullptr;
    for (const auto& scan : scans) {
        if (!scan.isComplete() || excluding.contains(scan.scanId)) continue;
        if (first == nullptr) first = &scan;
        if (coversHome(scan)) return scan;
    }
    if (first == nullptr) return std::nullopt;
    return *first;
}

bool DefaultScanPolicy::rootsCover(const std::vector<std::string>& roots, std::string_view home) {
    const std::string homePath = composed(normalized(home));
    for (const auto& root : roots) {
        const std::string rootPath = composed(normalized(root));
        // "/" needs its own test: the prefix check below would look for a second slash at index 1.
        if (rootPath == homePath || rootPath == "/") return true;
        // Root "/Users" covers "/Users/ann", which has a slash at index 6. Root "/Users/an" does
        // not cover "/Users/anna", where index 9 is 'n'.
        if (homePath.size() > rootPath.size() + 1 && homePath.compare(0, rootPath.size(), rootPath) == 0 &&
            homePath[rootPath.size()] == '/') {
            return true;
        }
    }
    return false;
}

// Stops at one character, so "///" becomes "/" and not an empty text.
std::string DefaultScanPolicy::normalized(std::string_view path) {
    while (path.size() >= 2 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::vector<std::string> DefaultScanPolicy::homeProbePaths(std::string_view home) {
    const std::string base = normalized(home);
    std::vector<std::string> paths{base};
    // "/" joined with a name gives "/Name", not "//Name".
    const std::string prefix = base == "/" ? "" : base;
    for (const char* name : {"Library", "Documents", "Desktop", "Downloads"})
        paths.push_back(prefix + "/" + name);
    return paths;
}

}  // namespace velmora

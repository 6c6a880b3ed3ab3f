/*
 * Finds the application id for a path in two ways, from the bundle that encloses it or from a
 * per-application folder name, and hands that lookup to ScanRecordStore as a callback. The folder
 * rule is static and keeps no state, so it works without a store. The bundle lookup goes through
 * the resolver, with a cache that lasts for one pass.
 */
#include "Classification/BundleIdAnnotator.hpp"

#include <unordered_map>

namespace velmora {

BundleIdAnnotator::BundleIdAnnotator(IndexStore& store, AppBundleResolver resolver, long long batchSize)
    : store_(store), resolver_(resolver), batchSize_(batchSize) {}

std::optional<std::string_view> BundleIdAnnotator::extractBundleIdFromComponentPath(std::string_view path) {
    for (const auto& pattern : patterns) {
        const auto at = path.find(pattern.prefix);
        if (at == std::string_view::npos) continue;
        auto component = path.substr(at + pattern.prefix.size());
        component = component.substr(0, component.find('/'));
        if (component.empty()) continue;
        if (pattern.savedStateSuffix && component.ends_with(savedStateSuffix)) {
            component.remove_suffix(savedStateSuffix.size());
        }
        // Tested after the suffix is dropped, because ".savedState" holds a "." itself:
        // "Foo.savedState" becomes "Foo" and is refused, while "org.example.Foo.savedState" gives
        // "org.example.Foo". A refusal moves on to the next pattern.
        if (pattern.requireBundleIdShape && component.find('.') == std::string_view::npos) continue;
        return component;
    }
    return std::nullopt;
}

std::optional<std::string_view> BundleIdAnnotator::componentBundleId(std::string_view path,
                                                                     const FlatpakInstallations& flatpak) {
    if (const auto id = flatpak.dataFolderId(path)) return id;
    return extractBundleIdFromComponentPath(path);
}

long long BundleIdAnnotator::annotateAll(const std::string& scanId,
                                         const ScanRecordStore::BatchProgress& progress) {
    // Bundle path -> its id, a miss included; lives for this pass only.
    std::unordered_map<std::string, std::optional<std::string>> cache;
    auto resolve = [&](const std::string& path) -> std::optional<std::string> {
        if (const auto bundle = resolver_.enclosingBundle(path)) {
            if (bundle->flatpakId) return std::string(*bundle->flatpakId);
            const std::string bundlePath(bundle->path);
            const auto known = cache.find(bundlePath);
            if (known != cache.end()) return known->second;
            std::optional<std::string> id;
            try {
                if (const auto info = resolver_.resolve(bundlePath)) id = info->bundleId;
            } catch (const std::exception&) {
                // An unreadable Info.plist counts as none.
            }
            // Stored even when empty, so a bundle whose read failed isn't read again for its other
            // records.
            cache.emplace(bundlePath, id);
            // An empty id is final here: a path inside a bundle never falls through to the folder
            // rule below.
            return id;
        }
        if (const auto id = componentBundleId(path, resolver_.flatpak())) return std::string(*id);
        return std::nullopt;
    };
    return ScanRecordStore::batchUpdateBundleIds(store_, scanId, batchSize_, progress, resolve);
}

}  // namespace velmora

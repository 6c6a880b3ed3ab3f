#include "Apps/AppRollupEngine.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "Apps/AppRollupStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

namespace {

constexpr long long kProgressEvery = 5000;
constexpr std::string_view kBinary = "binary";
constexpr std::string_view kOther = "other";
constexpr std::string_view kContainer = "container";

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool containsBytes(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

}  // namespace

void AppRollupEngine::Aggregate::add(std::int64_t bytes, std::string_view source,
                                     std::optional<std::string_view> appPath) {
    total += bytes;
    auto entry = breakdown.find(source);
    if (entry == breakdown.end()) entry = breakdown.emplace(std::string(source), 0).first;
    entry->second += bytes;
    if (appPath && !anyAppPath) anyAppPath = std::string(*appPath);
}

AppRollupEngine::AppRollupEngine(IndexStore& store, AppBundleResolver resolver)
    : store_(store), resolver_(resolver) {}

AppRollupEngine::Needles AppRollupEngine::sourceNeedles(std::string_view bundleId) {
    const bool plain = std::all_of(bundleId.begin(), bundleId.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && byte != '\n' && byte != '\r';
    });
    if (!plain) return std::nullopt;
    std::vector<Needle> needles;
    for (const auto& [label, prefix] : librarySources) {
        needles.push_back(Needle{label, std::string(prefix) + std::string(bundleId)});
    }
    return needles;
}

std::string_view AppRollupEngine::sourceLabel(std::string_view path, std::string_view bundleId) {
    if (path.ends_with(".app")) return kBinary;
    for (const auto& [label, prefix] : librarySources) {
        for (auto at = path.find(prefix); at != std::string_view::npos; at = path.find(prefix, at + 1)) {
            if (path.substr(at + prefix.size()).starts_with(bundleId)) return label;
        }
    }
    return kOther;
}

AppRollupEngine::Source AppRollupEngine::source(std::string_view path, std::string_view bundleId,
                                                const Needles& needles) {
    if (needles && isASCII(path)) {
        if (path.ends_with(".app")) return Source{kBinary, true};
        for (const auto& needle : *needles) {
            if (containsBytes(path, needle.bytes)) return Source{needle.label, false};
        }
        return Source{kOther, false};
    }
    return Source{sourceLabel(path, bundleId), path.ends_with(".app")};
}

std::optional<AppRollupEngine::Source> AppRollupEngine::flatpakSource(std::string_view path,
                                                                      std::string_view bundleId) const {
    const auto& flatpak = resolver_.flatpak();
    if (const auto app = flatpak.app(path); app && app->id == bundleId) {
        return Source{kBinary, path == app->folder};
    }
    if (flatpak.dataFolderId(path) == bundleId) return Source{kContainer, false};
    return std::nullopt;
}

std::string AppRollupEngine::breakdownJSON(
    const std::map<std::string, std::int64_t, std::less<>>& breakdown) {
    try {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [label, bytes] : breakdown) object[label] = bytes;
        return object.dump();
    } catch (const std::exception&) {
        return "{}";
    }
}

long long AppRollupEngine::computeRollups(const std::string& scanId, const Progress& progress) {
    std::unordered_map<std::string, Aggregate> aggregates;
    long long counter = 0;
    ScanRecordStore::forEachBundleRow(
        store_, scanId, [&](const std::string& path, std::int64_t allocSize, const std::string& bundleId) {
            ++counter;
            if (progress && counter % kProgressEvery == 0) progress(counter);
            auto [entry, created] = aggregates.try_emplace(bundleId);
            auto& aggregate = entry->second;
            if (created) aggregate.needles = sourceNeedles(bundleId);
            const auto flatpak = flatpakSource(path, bundleId);
            const auto [label, isApp] = flatpak ? *flatpak : source(path, bundleId, aggregate.needles);
            aggregate.add(allocSize, label,
                          isApp ? std::optional<std::string_view>(path) : std::optional<std::string_view>());
        });
    if (progress) progress(counter);

    std::vector<AppRollup> rollups;
    rollups.reserve(aggregates.size());
    for (const auto& [bundleId, aggregate] : aggregates) {
        std::string displayName = bundleId;
        if (aggregate.anyAppPath) {
            try {
                if (const auto info = resolver_.resolve(*aggregate.anyAppPath))
                    displayName = info->displayName;
            } catch (const std::exception&) {
                // An unreadable Info.plist leaves the bundle id as the name.
            }
        }
        rollups.push_back(AppRollup{std::nullopt, scanId, bundleId, std::move(displayName), aggregate.total,
                                    breakdownJSON(aggregate.breakdown)});
    }
    AppRollupStore::replaceAppRollups(store_, scanId, rollups);
    return static_cast<long long>(rollups.size());
}

}  // namespace velmora

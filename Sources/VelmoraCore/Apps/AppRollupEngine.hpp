// The space of every application in one scan: one streaming pass over the
// records that carry a bundle id totals their allocated bytes per bundle id
// and per source (the bundle folder itself, its container, Application
// Support, caches, logs, HTTP storage, WebKit data, saved window state, or
// elsewhere; a Flatpak application's folder and its data folder); then the
// scan's app_rollups rows are replaced in one write.
// Read failures arrive as IndexStoreError::readFailed, write failures (an
// abandoned scan included) as writeFailed; either way the old rows stay.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Apps/AppBundleResolver.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/AppRollup.hpp"

namespace velmora {

class AppRollupEngine {
public:
    using Progress = std::function<void(long long recordsRead)>;

    // A Library source label and the bytes of its prefix followed by a bundle id.
    struct Needle {
        std::string_view label;
        std::string bytes;
    };
    using Needles = std::optional<std::vector<Needle>>;

    struct Source {
        std::string_view label;
        bool isApp = false;  // the record is the application bundle folder itself
        bool operator==(const Source&) const = default;
    };

    // One bundle id's totals during a computation.
    struct Aggregate {
        std::int64_t total = 0;
        std::map<std::string, std::int64_t, std::less<>> breakdown;
        std::optional<std::string> anyAppPath;  // the first record that was the bundle folder
        Needles needles;

        void add(std::int64_t bytes, std::string_view source, std::optional<std::string_view> appPath);
    };

    // The seven Library sources in the order they are tested.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> librarySources{{
        {"container", "/Library/Containers/"},
        {"applicationSupport", "/Library/Application Support/"},
        {"cache", "/Library/Caches/"},
        {"logs", "/Library/Logs/"},
        {"httpStorage", "/Library/HTTPStorages/"},
        {"webkit", "/Library/WebKit/"},
        {"savedState", "/Library/Saved Application State/"},
    }};

    explicit AppRollupEngine(IndexStore& store, AppBundleResolver resolver = {});

    // Replaces the scan's rollups; returns how many were written. `progress`
    // gets the records read every 5000 records and once more at the end.
    long long computeRollups(const std::string& scanId, const Progress& progress = {});

    static Source source(std::string_view path, std::string_view bundleId, const Needles& needles);
    // For a Flatpak application: "binary" at or inside its application folder
    // (the folder itself is the bundle), "container" inside its data folder;
    // nothing elsewhere, where the sources above apply.
    std::optional<Source> flatpakSource(std::string_view path, std::string_view bundleId) const;
    // The label by plain text comparison, for any path and bundle id.
    static std::string_view sourceLabel(std::string_view path, std::string_view bundleId);
    // Nothing when the bundle id holds a non-ASCII byte, a line feed or a
    // carriage return.
    static Needles sourceNeedles(std::string_view bundleId);

    // The breakdown as compact JSON with sorted keys; "{}" when it cannot be written.
    static std::string breakdownJSON(const std::map<std::string, std::int64_t, std::less<>>& breakdown);

private:
    IndexStore& store_;
    AppBundleResolver resolver_;
};

}  // namespace velmora

// Gives the records of an existing scan the bundle id of the application
// that owns them, in one write: from the enclosing application bundle (its
// Info.plist, or a Flatpak application folder's name), or from a
// per-application folder of a Library folder (or a Flatpak application's
// data folder) whose name has the shape of a bundle id. Also holds that
// folder rule, which the record annotator of a running walk uses as well.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Apps/AppBundleResolver.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

class BundleIdAnnotator {
public:
    struct Pattern {
        std::string_view prefix;
        bool savedStateSuffix;      // a trailing ".savedState" is dropped from the component
        bool requireBundleIdShape;  // the component must contain a "."
    };

    // Tried in this order; each prefix may occur anywhere in a path.
    static constexpr std::array<Pattern, 8> patterns{{
        {"/Library/Containers/", false, true},
        {"/Library/Group Containers/", false, true},
        {"/Library/HTTPStorages/", false, true},
        {"/Library/WebKit/", false, true},
        {"/Library/Application Support/", false, true},
        {"/Library/Caches/", false, true},
        {"/Library/Logs/", false, true},
        {"/Library/Saved Application State/", true, true},
    }};
    static constexpr std::string_view savedStateSuffix = ".savedState";

    BundleIdAnnotator(IndexStore& store, AppBundleResolver resolver, long long batchSize);

    // The bundle id named by a per-application Library folder in the path: for
    // each pattern in order, the component after the prefix's first
    // occurrence. A view into `path`; allocates nothing.
    static std::optional<std::string_view> extractBundleIdFromComponentPath(std::string_view path);
    // The id a per-application data folder names: a Flatpak application's
    // data folder (the counterpart of Containers, so it is tried first),
    // else a Library folder. A view into `path`.
    static std::optional<std::string_view> componentBundleId(std::string_view path,
                                                             const FlatpakInstallations& flatpak);

    // Sets the bundle id of every record of the scan that resolves to one
    // (others keep theirs); returns how many were set. Reads each bundle's
    // Info.plist once. Store failures arrive as IndexStoreError::writeFailed.
    long long annotateAll(const std::string& scanId, const ScanRecordStore::BatchProgress& progress = {});

private:
    IndexStore& store_;
    AppBundleResolver resolver_;
    long long batchSize_;
};

}  // namespace velmora

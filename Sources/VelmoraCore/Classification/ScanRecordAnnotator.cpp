#include "Classification/ScanRecordAnnotator.hpp"

#include "Classification/BundleIdAnnotator.hpp"
#include "Classification/CategoryRules.hpp"

namespace velmora {

ScanRecordAnnotator::ScanRecordAnnotator(AppBundleResolver resolver) : resolver_(resolver) {}

std::optional<std::string> ScanRecordAnnotator::appBundleId(std::string_view appPath) const {
    {
        const std::lock_guard guard(lock_);
        const auto known = appBundleIds_.find(appPath);
        if (known != appBundleIds_.end()) return known->second;
    }
    // Two threads meeting a new bundle at once may both read it; they store
    // the same answer.
    std::optional<std::string> id;
    try {
        if (const auto info = resolver_.resolve(std::string(appPath))) id = info->bundleId;
    } catch (const std::exception&) {
        // An unreadable Info.plist counts as none.
    }
    const std::lock_guard guard(lock_);
    appBundleIds_.try_emplace(std::string(appPath), id);
    return id;
}

void ScanRecordAnnotator::annotate(ScanRecord& record) const {
    const std::string_view path = record.path;
    record.category = std::string(Categories::rawValue(CategoryRules::classify(path, resolver_.flatpak())));
    if (const auto bundle = resolver_.enclosingBundle(path)) {
        // Inside a bundle the Library rule never applies.
        record.bundleId = bundle->flatpakId ? std::string(*bundle->flatpakId) : appBundleId(bundle->path);
    } else if (const auto id = BundleIdAnnotator::componentBundleId(path, resolver_.flatpak())) {
        record.bundleId = std::string(*id);
    } else {
        record.bundleId.reset();
    }
}

}  // namespace velmora

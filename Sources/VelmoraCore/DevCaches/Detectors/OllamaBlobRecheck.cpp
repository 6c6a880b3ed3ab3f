/*
 * Decides from fresh disk and process state whether a blob may still be moved. It settles first
 * whether the path belongs to a store at all, then looks for a running Ollama, an unreadable
 * manifest and a manifest that names the blob. The first reason found ends the check, so the list
 * holds at most one text.
 */
#include "DevCaches/Detectors/OllamaBlobRecheck.hpp"

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "PathSignatures/PathSignatures.hpp"

namespace velmora::OllamaBlobRecheck {

std::optional<std::vector<std::string>> blockers(const std::string& path, const DetectorEnvironment& env) {
    if (!path.starts_with('/')) return std::nullopt;
    const std::string blobs = ModelStoreFiles::parentFolder(path);
    const std::string models = ModelStoreFiles::parentFolder(blobs);
    const std::string storeBlobs = ModelStoreFiles::joined(OllamaDetector(env).modelsFolder(), "blobs");
    const bool inStore = PathSignatures::canonical(blobs) == PathSignatures::canonical(storeBlobs);
    const bool looksLikeStore = ModelStoreFiles::lastComponent(blobs) == "blobs" &&
                                DetectorUtil::isDirectory(ModelStoreFiles::joined(models, "manifests"));
    if (!inStore && !looksLikeStore) return std::nullopt;

    if (env.isRunning(ProcessMatcher::ollama())) return std::vector<std::string>{runningText};
    // The manifests read are those beside this blob's own folder, which need not be the
    // environment's store.
    const auto scan = OllamaDetector::readManifests(models);
    // An unreadable manifest might name this blob, so it blocks the move by itself.
    if (scan.hadUnreadableManifest) return std::vector<std::string>{unreadableText};
    const std::string name = ModelStoreFiles::lastComponent(path);
    for (const auto& digest : scan.referenced) {
        if (OllamaDetector::blobName(digest) == name) return std::vector<std::string>{referencedText};
    }
    return std::vector<std::string>{};
}

}  // namespace velmora::OllamaBlobRecheck

// The Hugging Face hub cache: one row per downloaded repository, one per
// repository for the revisions no branch or tag points to any more, one for
// downloads left unfinished for over a day, and the separate datasets cache.
// Reads the file system only.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class HuggingFaceDetector : public DevCacheDetector {
public:
    static constexpr int64_t weightThreshold = 50'000'000;
    static constexpr int64_t ageLimitSeconds = 86'400;

    struct RepoAnalysis {
        std::vector<DevCacheMember> removable;  // old revision folders, then blobs only they or nothing use
        int64_t oldRevisions = 0;
        int64_t keptRevisions = 0;
        std::vector<DevCacheMember> unfinished;
        std::vector<std::string> keptWeights;
    };

    explicit HuggingFaceDetector(DetectorEnvironment environment);

    std::string name() const override { return "HuggingFace"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    std::vector<DevCacheLocation> detect() const override;

    std::string hfHome() const;
    std::string hubRoot() const;
    std::string datasetsCache() const;
    RepoAnalysis analyze(const std::string& repo) const;

    // "models", "datasets" or "spaces" for a folder named after one of them and "--".
    static std::optional<std::string> repoKind(const std::string& folderName);
    // The commit hashes the ref files below the folder hold.
    static std::set<std::string> refTargets(const std::string& refsFolder);
    // Names of the blobs the links below a revision folder point at.
    static std::set<std::string> blobLinks(const std::string& revision, const std::string& blobsFolder);
    // "models--org--name" -> "org/name"; datasets and spaces get a prefix.
    static std::string repoLabel(const std::string& folderName, const std::string& kind);
    static std::string oldNote(int64_t revisions, int64_t members);
    bool looksLikeDatasetsCache(const std::string& folder) const;

private:
    static DevCacheLocation oldPartsRow(const std::string& repo, const std::string& label,
                                        RepoAnalysis& analysis);

    DetectorEnvironment env_;
};

}  // namespace velmora

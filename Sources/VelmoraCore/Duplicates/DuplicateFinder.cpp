#include "Duplicates/DuplicateFinder.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "Duplicates/ResolvedFolders.hpp"
#include "Platform/HomeFolder.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"

namespace velmora {

namespace {

using Stage = DuplicateSearchProgress::Stage;
using Digest = DuplicateFinder::Digest;

std::string hexOf(const Digest& digest) {
    return SHA256::hex(digest);
}

// One search's working state.
class Search {
public:
    Search(const DuplicateFinder& finder, const std::function<bool()>& isCancelled,
           const std::function<void(const DuplicateSearchProgress&)>& progress)
        : finder_(finder), isCancelled_(isCancelled), progress_(progress), folders_(finder.resolve) {}

    std::optional<DuplicateSearchResult> run(const std::string& scanId,
                                             const std::vector<DuplicateCandidate>& candidates) {
        if (!check(candidates)) return std::nullopt;
        formCopies();
        if (!compareEdges()) return std::nullopt;
        if (!hashContents()) return std::nullopt;

        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const DuplicateGroup& a, const DuplicateGroup& b) {
                             const auto left = a.freeableBytes(a.defaultKeep());
                             const auto right = b.freeableBytes(b.defaultKeep());
                             if (left != right) return left > right;
                             if (a.size != b.size) return a.size > b.size;
                             return a.id < b.id;
                         });
        orderCloneSets(cloneSets_);
        DuplicateSearchResult result;
        result.scanId = scanId;
        result.groups = std::move(groups_);
        result.cloneSets = std::move(cloneSets_);
        result.filesChecked = filesChecked_;
        result.bytesHashed = bytesHashed_;
        result.minimumBytes = finder_.minimumBytes;
        return result;
    }

private:
    // Copies of one size still alike; after stage 2 with their edge digest.
    struct SizedCopies {
        std::int64_t size = 0;
        std::vector<DuplicateCopy> copies;
        std::optional<Digest> edges;
    };

    bool cancelled() const { return isCancelled_ && isCancelled_(); }

    void report(Stage stage, std::int64_t done, std::int64_t total) {
        lastReport_ = finder_.now();
        if (progress_) progress_(DuplicateSearchProgress{stage, done, total});
    }
    void throttled(Stage stage, std::int64_t done, std::int64_t total) {
        if (!lastReport_ || finder_.now() - *lastReport_ >= DuplicateFinder::reportInterval) {
            report(stage, done, total);
        }
    }

    void addCloneSet(DuplicateCopy copy) {
        if (copy.isCloneSet()) cloneSets_.push_back(std::move(copy));
    }

    // Stage 1: the rules and the disk's facts of every candidate.
    bool check(const std::vector<DuplicateCandidate>& candidates) {
        const auto total = static_cast<std::int64_t>(candidates.size());
        const PlatformPathRules& rules = finder_.rules ? *finder_.rules : PlatformPathRules::system();
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        const DuplicateRules::Resolve byFolder = [this](const std::string& path) {
            return folders_.path(path);
        };
        for (std::int64_t i = 0; i < total; ++i) {
            if (i % 64 == 0) {
                if (cancelled()) return false;
                throttled(Stage::checking, i, total);
            }
            const auto& candidate = candidates[static_cast<std::size_t>(i)];
            if (DuplicateRules::actionRefusal(candidate.path, finder_.home, rules, byFolder)) continue;
            const auto facts = finder_.readFacts(candidate.path);
            if (!facts || !facts->isRegularFile || facts->isDataless() ||
                facts->logicalSize != candidate.size || facts->logicalSize < finder_.minimumBytes) {
                continue;
            }
            if (!seen.emplace(facts->device, facts->fileID).second) continue;  // a hard link of a kept file
            if (facts->isCompressed()) compressed_.insert(candidate.path);
            buckets_[facts->logicalSize].push_back(
                DuplicateFile::make(candidate.path, *facts, candidate.modifiedAt, candidate.addedAt));
            ++filesChecked_;
        }
        report(Stage::checking, total, total);
        return true;
    }

    // Files that share storage are one copy; a size held by one copy only is
    // at most a clone set.
    void formCopies() {
        for (auto& [size, files] : buckets_) {
            if (files.size() < 2) continue;
            auto copies = DuplicateCopy::formed(files);
            if (copies.size() == 1) {
                addCloneSet(std::move(copies.front()));
            } else {
                edgeCopies_ += static_cast<std::int64_t>(copies.size());
                toEdges_.push_back({size, std::move(copies), std::nullopt});
            }
        }
    }

    // Splits each size's copies by digest: digests of two or more copies go
    // on, single ones end (as a clone set when they are one).
    void splitByDigest(std::int64_t size, std::vector<std::pair<Digest, DuplicateCopy>> hashed,
                       std::vector<SizedCopies>& next, bool final) {
        std::map<Digest, std::vector<DuplicateCopy>> byDigest;
        std::vector<Digest> order;
        for (auto& [digest, copy] : hashed) {
            auto& list = byDigest[digest];
            if (list.empty()) order.push_back(digest);
            list.push_back(std::move(copy));
        }
        for (const auto& digest : order) {
            auto& list = byDigest[digest];
            if (list.size() == 1) {
                addCloneSet(std::move(list.front()));
            } else if (final) {
                groups_.push_back(makeGroup(hexOf(digest), size, std::move(list)));
            } else {
                next.push_back({size, std::move(list), digest});
            }
        }
    }

    // Stage 2: the first and last 64 KiB of each copy.
    bool compareEdges() {
        std::int64_t started = 0;
        for (auto& sized : toEdges_) {
            const std::int64_t size = sized.size;
            std::vector<std::pair<Digest, DuplicateCopy>> hashed;
            for (auto& copy : sized.copies) {
                if (cancelled()) return false;
                throttled(Stage::comparingEdges, ++started, edgeCopies_);
                try {
                    hashed.emplace_back(finder_.partialHash(copy.source().path, size), std::move(copy));
                } catch (const std::exception&) {
                    // unreadable: left out of comparison
                }
            }
            splitByDigest(size, std::move(hashed), toHash_, false);
        }
        report(Stage::comparingEdges, edgeCopies_, edgeCopies_);
        return true;
    }

    // Stage 3: whole files, largest sizes first. Up to twice the edge size
    // the edge digest is already the whole file's, so those copies are not
    // read again.
    bool hashContents() {
        std::stable_sort(toHash_.begin(), toHash_.end(),
                         [](const auto& a, const auto& b) { return a.size > b.size; });
        std::int64_t total = 0;
        for (const auto& sized : toHash_)
            total += sized.size * static_cast<std::int64_t>(sized.copies.size());
        std::int64_t done = 0;
        std::vector<SizedCopies> none;
        for (auto& [size, copies, edges] : toHash_) {
            const bool edgesAreWhole = edges && size <= 2 * DuplicateHasher::edgeBytes;
            std::vector<std::pair<Digest, DuplicateCopy>> hashed;
            for (auto& copy : copies) {
                if (cancelled()) return false;
                const std::int64_t before = done;
                std::optional<Digest> digest;
                if (edgesAreWhole) {
                    digest = edges;
                    throttled(Stage::hashing, before + size, total);
                } else {
                    try {
                        digest = finder_.fullHash(copy.source().path, isCancelled_, [&](std::int64_t bytes) {
                            done += bytes;
                            throttled(Stage::hashing, done, total);
                        });
                    } catch (const std::exception&) {
                        digest.reset();
                    }
                }
                done = before + size;
                if (cancelled()) return false;
                if (digest) hashed.emplace_back(*digest, std::move(copy));
            }
            splitByDigest(size, std::move(hashed), none, true);
        }
        bytesHashed_ = done;
        report(Stage::hashing, total, total);
        return true;
    }

    DuplicateGroup makeGroup(std::string id, std::int64_t size, std::vector<DuplicateCopy> copies) {
        auto ordered = DuplicateGroup::ordered(std::move(copies));
        return DuplicateGroup{std::move(id), size, ordered, cloneEligible(ordered)};
    }

    // The volume of the first file can clone, every file is on its device and
    // none is compressed or in a synced folder.
    bool cloneEligible(const std::vector<DuplicateCopy>& copies) {
        const auto& first = copies.front().source();
        auto [found, fresh] = volumes_.try_emplace(first.device);
        if (fresh) found->second = finder_.readVolume ? finder_.readVolume(first.path) : std::nullopt;
        if (!found->second || !found->second->canClone) return false;
        for (const auto& copy : copies) {
            for (const auto& file : copy.files) {
                if (file.device != first.device || compressed_.contains(file.path) ||
                    DuplicateRules::cloneRefusal(file.path, finder_.cloneHome)) {
                    return false;
                }
            }
        }
        return true;
    }

    const DuplicateFinder& finder_;
    const std::function<bool()>& isCancelled_;
    const std::function<void(const DuplicateSearchProgress&)>& progress_;
    std::optional<std::chrono::steady_clock::time_point> lastReport_;

    std::map<std::int64_t, std::vector<DuplicateFile>> buckets_;
    std::set<std::string> compressed_;
    ResolvedFolders folders_;
    std::vector<SizedCopies> toEdges_;
    std::int64_t edgeCopies_ = 0;
    std::vector<SizedCopies> toHash_;
    std::unordered_map<std::uint64_t, std::optional<VolumeFacts>> volumes_;
    std::vector<DuplicateGroup> groups_;
    std::vector<DuplicateCopy> cloneSets_;
    std::int64_t filesChecked_ = 0;
    std::int64_t bytesHashed_ = 0;
};

}  // namespace

DuplicateFinder DuplicateFinder::live(std::int64_t minimumBytes) {
    DuplicateFinder finder;
    finder.minimumBytes = minimumBytes;
    finder.home = HomeFolder::path();
    finder.cloneHome = finder.home;
    const auto detector = std::make_shared<APFSCloneDetector>();
    finder.readFacts = [detector](const std::string& path) { return detector->factsAtPath(path); };
    finder.readVolume = [detector](const std::string& path) { return detector->volume(path); };
    finder.partialHash = [](const std::string& path, std::int64_t size) {
        return DuplicateHasher::partialHash(path, size);
    };
    finder.fullHash = [](const std::string& path, const std::function<bool()>& isCancelled,
                         const std::function<void(std::int64_t)>& progress) {
        return DuplicateHasher::fullHash(path, isCancelled, progress);
    };
    return finder;
}

std::optional<DuplicateSearchResult> DuplicateFinder::search(
    const std::string& scanId, const std::vector<DuplicateCandidate>& candidates,
    const std::function<bool()>& isCancelled,
    const std::function<void(const DuplicateSearchProgress&)>& progress) const {
    return Search(*this, isCancelled, progress).run(scanId, candidates);
}

}  // namespace velmora

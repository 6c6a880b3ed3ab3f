#include "Duplicates/DuplicateFinder.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

#include "Duplicates/ResolvedFolders.hpp"
#include "Platform/DiskRotation.hpp"
#include "Platform/HomeFolder.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"

namespace velmora {

namespace {

using Stage = DuplicateSearchProgress::Stage;
using Digest = DuplicateFinder::Digest;

// Stage 1 reads the facts of this many candidates at a time (a multiple of
// the 64 between its looks at cancellation).
constexpr std::size_t factsBlock = 16'384;

std::string hexOf(const Digest& digest) { return SHA256::hex(digest); }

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

        orderGroups();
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

    // Most freeable bytes first, then the larger size, then the id; equal
    // groups keep their order. Each group's freeable bytes are worked out
    // once, and the groups move once, into their places.
    void orderGroups() {
        std::vector<std::int64_t> freeable;
        freeable.reserve(groups_.size());
        for (const auto& group : groups_) freeable.push_back(group.freeableBytes(group.defaultKeep()));
        std::vector<std::size_t> order(groups_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            if (freeable[x] != freeable[y]) return freeable[x] > freeable[y];
            const auto& a = groups_[x];
            const auto& b = groups_[y];
            if (a.size != b.size) return a.size > b.size;
            return a.id < b.id;
        });
        std::vector<DuplicateGroup> ordered;
        ordered.reserve(groups_.size());
        for (const auto i : order) ordered.push_back(std::move(groups_[i]));
        groups_ = std::move(ordered);
    }

    // A report in flight holds the other threads before their next file, so
    // that one that throws stops them all before they read on.
    void report(Stage stage, std::int64_t done, std::int64_t total) {
        lastReport_ = finder_.now();
        if (!progress_) return;
        reporting_ = true;
        try {
            progress_(DuplicateSearchProgress{stage, done, total});
        } catch (...) {
            reportFailed_ = true;
            reported();
            throw;
        }
        reported();
    }
    void reported() {
        reporting_ = false;
        reporting_.notify_all();
    }
    // Whether the threads may take their next file: once a report in flight
    // has ended, and only when none threw.
    bool mayGoOn() const {
        reporting_.wait(true);
        return !reportFailed_;
    }
    void throttled(Stage stage, std::int64_t done, std::int64_t total) {
        if (!lastReport_ || finder_.now() - *lastReport_ >= DuplicateFinder::reportInterval) {
            report(stage, done, total);
        }
    }

    void addCloneSet(DuplicateCopy copy) {
        if (copy.isCloneSet()) cloneSets_.push_back(std::move(copy));
    }

    // Runs `body(i, onCaller)` for every index below `count` on `width`
    // threads, the calling thread among them (with one thread: in order, on
    // the calling thread). A body that answers false stops the rest, and so
    // does the whole run answer false; one that throws stops the rest too,
    // and the first exception is rethrown once every thread has ended. Only
    // the calling thread may report progress: from its own bodies, and by
    // calling `waiting` every report interval once it has no index left and
    // waits for the others. Each index writes only its own results.
    bool each(std::size_t count, std::size_t width, const std::function<bool(std::size_t, bool)>& body,
              const std::function<void()>& waiting) const {
        std::atomic<std::size_t> next{0};
        std::atomic<bool> stopped{false};
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;  // helpers not yet ended
        std::exception_ptr failure;
        const auto fail = [&] {
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            stopped = true;
        };
        const auto work = [&](bool onCaller) {
            try {
                for (std::size_t i = next++; i < count && !stopped && mayGoOn(); i = next++) {
                    if (!body(i, onCaller)) stopped = true;
                }
            } catch (...) {
                fail();
            }
        };
        const auto helping = [&](int change) {
            const std::lock_guard lock(mutex);
            running += change;
            ended.notify_all();
        };
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < std::min(count, std::max<std::size_t>(1, width)) && !stopped; ++t) {
            helping(1);
            try {
                helpers.emplace_back([&] {
                    work(false);
                    helping(-1);
                });
            } catch (...) {
                helping(-1);
                fail();
            }
        }
        work(true);
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, DuplicateFinder::reportInterval, [&] { return running == 0; })) {
            lock.unlock();
            try {
                if (!stopped) waiting();
            } catch (...) {
                fail();
            }
            lock.lock();
        }
        lock.unlock();
        helpers.clear();
        if (failure) std::rethrow_exception(failure);
        return !stopped;
    }

    // Stage 1: the rules and the disk's facts of every candidate, read a
    // block of candidates at a time and taken in the candidates' order.
    bool check(const std::vector<DuplicateCandidate>& candidates) {
        const auto total = static_cast<std::int64_t>(candidates.size());
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        for (std::size_t first = 0; first < candidates.size(); first += factsBlock) {
            const std::size_t count = std::min(factsBlock, candidates.size() - first);
            const auto facts = factsOf(candidates, first, count);
            if (!facts) return false;
            for (std::size_t k = 0; k < count; ++k) {
                const auto& candidate = candidates[first + k];
                const auto& read = (*facts)[k];
                if (!read || !read->isRegularFile || read->isDataless() ||
                    read->logicalSize != candidate.size || read->logicalSize < finder_.minimumBytes) {
                    continue;
                }
                if (!seen.emplace(read->device, read->fileID).second) continue;  // a hard link of a kept file
                if (read->isCompressed()) compressed_.insert(candidate.path);
                buckets_[read->logicalSize].push_back(
                    DuplicateFile::make(candidate.path, *read, candidate.modifiedAt, candidate.addedAt));
                ++filesChecked_;
            }
        }
        report(Stage::checking, total, total);
        return true;
    }

    // The facts of `count` candidates from `first`, none for one the action
    // refusal keeps out or whose facts cannot be read; none at all once
    // cancelled. Cancellation and progress are looked at every 64 candidates,
    // in the refusals too: a candidate counts half done once its refusal is
    // decided and done once its facts are read.
    std::optional<std::vector<std::optional<FileCloneFacts>>> factsOf(
        const std::vector<DuplicateCandidate>& candidates, std::size_t first, std::size_t count) {
        const PlatformPathRules& rules = finder_.rules ? *finder_.rules : PlatformPathRules::system();
        const DuplicateRules::Resolve byFolder = [this](const std::string& path) {
            return folders_.path(path);
        };
        const auto total = static_cast<std::int64_t>(candidates.size());
        const auto checking = [&] { throttled(Stage::checking, checkSteps_ / 2, total); };
        std::vector<char> refused(count);
        for (std::size_t k = 0; k < count; ++k) {
            if (k % 64 == 0) {
                if (cancelled()) return std::nullopt;
                checking();
            }
            refused[k] =
                DuplicateRules::actionRefusal(candidates[first + k].path, finder_.home, rules, byFolder)
                    .has_value();
            ++checkSteps_;
        }
        std::vector<std::optional<FileCloneFacts>> facts(count);
        const bool finished = each(
            count, finder_.threads,
            [&](std::size_t k, bool onCaller) {
                if (k % 64 == 0) {
                    if (cancelled()) return false;
                    if (onCaller) checking();
                }
                if (!refused[k]) {
                    try {
                        facts[k] = finder_.readFacts(candidates[first + k].path);
                    } catch (const std::exception&) {
                        // unreadable: left out
                    }
                }
                ++checkSteps_;
                return true;
            },
            checking);
        if (!finished) return std::nullopt;
        return facts;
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

    // The size and copy index of every copy of the lists, in order.
    static std::vector<std::pair<std::size_t, std::size_t>> itemsOf(const std::vector<SizedCopies>& lists) {
        std::vector<std::pair<std::size_t, std::size_t>> items;
        for (std::size_t s = 0; s < lists.size(); ++s) {
            for (std::size_t c = 0; c < lists[s].copies.size(); ++c) items.emplace_back(s, c);
        }
        return items;
    }

    // Each list's copies with a digest, paired with it in order, split by
    // digest into `next` (or into groups when `final`).
    void splitAll(std::vector<SizedCopies>& lists, std::vector<std::optional<Digest>>& digests,
                  std::vector<SizedCopies>& next, bool final) {
        std::size_t i = 0;
        for (auto& sized : lists) {
            std::vector<std::pair<Digest, DuplicateCopy>> hashed;
            for (auto& copy : sized.copies) {
                if (digests[i]) hashed.emplace_back(*digests[i], std::move(copy));
                ++i;
            }
            splitByDigest(sized.size, std::move(hashed), next, final);
        }
    }

    // One thread for a stage whose files include one on a spinning disk:
    // several readers of one such disk make it seek between their files.
    std::size_t readWidth(const std::vector<SizedCopies>& lists) {
        if (!finder_.isRotational) return finder_.threads;
        for (const auto& sized : lists) {
            for (const auto& copy : sized.copies) {
                const auto device = copy.source().device;
                auto [found, fresh] = rotational_.try_emplace(device);
                if (fresh) found->second = finder_.isRotational(device);
                if (found->second) return 1;
            }
        }
        return finder_.threads;
    }

    // Each copy's digest from `read(sized, copy, onCaller)`, the copies of
    // every list in order, read on the stage's threads; none once cancelled.
    using Read = std::function<std::optional<Digest>(const SizedCopies&, const DuplicateCopy&, bool)>;
    std::optional<std::vector<std::optional<Digest>>> digestsOf(const std::vector<SizedCopies>& lists,
                                                                const Read& read,
                                                                const std::function<void()>& waiting) {
        const auto items = itemsOf(lists);
        std::vector<std::optional<Digest>> digests(items.size());
        const bool finished = each(
            items.size(), readWidth(lists),
            [&](std::size_t i, bool onCaller) {
                if (cancelled()) return false;
                const auto& sized = lists[items[i].first];
                digests[i] = read(sized, sized.copies[items[i].second], onCaller);
                return !cancelled();
            },
            waiting);
        if (!finished) return std::nullopt;
        return digests;
    }

    // Stage 2: the first and last 64 KiB of each copy.
    bool compareEdges() {
        std::atomic<std::int64_t> compared{0};
        const auto comparing = [&] { throttled(Stage::comparingEdges, compared, edgeCopies_); };
        auto digests = digestsOf(
            toEdges_,
            [&](const SizedCopies& sized, const DuplicateCopy& copy, bool onCaller) {
                std::optional<Digest> digest;
                try {
                    digest = finder_.partialHash(copy.source().path, sized.size);
                } catch (const std::exception&) {
                    // unreadable: left out of comparison
                }
                ++compared;
                if (onCaller) comparing();
                return digest;
            },
            comparing);
        if (!digests) return false;
        splitAll(toEdges_, *digests, toHash_, false);
        report(Stage::comparingEdges, edgeCopies_, edgeCopies_);
        return true;
    }

    // Stage 3: whole files, largest sizes first. Up to twice the edge size
    // the edge digest is already the whole file's, so those copies are not
    // read again. A copy counts as its size once it is done, whatever was
    // read of it.
    bool hashContents() {
        std::stable_sort(toHash_.begin(), toHash_.end(),
                         [](const auto& a, const auto& b) { return a.size > b.size; });
        std::int64_t total = 0;
        for (const auto& sized : toHash_) total += sized.size * static_cast<std::int64_t>(sized.copies.size());
        std::atomic<std::int64_t> done{0};
        const auto hashing = [&] { throttled(Stage::hashing, done, total); };
        auto digests = digestsOf(
            toHash_,
            [&](const SizedCopies& sized, const DuplicateCopy& copy, bool onCaller) -> std::optional<Digest> {
                if (sized.edges && sized.size <= 2 * DuplicateHasher::edgeBytes) {
                    done += sized.size;
                    if (onCaller) hashing();
                    return sized.edges;
                }
                std::int64_t read = 0;
                std::optional<Digest> digest;
                try {
                    digest = finder_.fullHash(copy.source().path, isCancelled_, [&](std::int64_t bytes) {
                        read += bytes;
                        done += bytes;
                        if (onCaller) hashing();
                    });
                } catch (const std::exception&) {
                    // unreadable: left out of comparison
                }
                done += sized.size - read;
                return digest;
            },
            hashing);
        if (!digests) return false;
        std::vector<SizedCopies> none;
        splitAll(toHash_, *digests, none, true);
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
    std::atomic<bool> reporting_{false};
    std::atomic<bool> reportFailed_{false};

    std::map<std::int64_t, std::vector<DuplicateFile>> buckets_;
    std::set<std::string> compressed_;
    ResolvedFolders folders_;
    std::vector<SizedCopies> toEdges_;
    std::int64_t edgeCopies_ = 0;
    std::vector<SizedCopies> toHash_;
    std::unordered_map<std::uint64_t, std::optional<VolumeFacts>> volumes_;
    std::unordered_map<std::uint64_t, bool> rotational_;  // by device
    std::atomic<std::int64_t> checkSteps_{0};  // stage 1: two per candidate
    std::vector<DuplicateGroup> groups_;
    std::vector<DuplicateCopy> cloneSets_;
    std::int64_t filesChecked_ = 0;
    std::int64_t bytesHashed_ = 0;
};

}  // namespace

DuplicateFinder DuplicateFinder::live(std::int64_t minimumBytes) {
    DuplicateFinder finder;
    finder.minimumBytes = minimumBytes;
    finder.threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, liveThreads);
    finder.home = HomeFolder::path();
    finder.cloneHome = finder.home;
    const auto detector = std::make_shared<APFSCloneDetector>();
    finder.readFacts = [detector](const std::string& path) { return detector->factsAtPath(path); };
    finder.readVolume = [detector](const std::string& path) { return detector->volume(path); };
    finder.isRotational = [](std::uint64_t device) {
        return DiskRotation::rotational(device).value_or(false);
    };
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

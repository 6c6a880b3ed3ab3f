// The duplicate search, stage by stage, on an indexed tree; the helper of
// compare-duplicates.sh, which runs it beside jdupes and openssl.
//
//   --generate DIR [FILES]     FILES files (20,000 without it), about 1 GB at
//                              that count: most below 40 KB, one in 133 of
//                              1-50 MB, 30 % of them duplicates
//   --generate-traps DIR [FILES]
//                              FILES entries (20,000 without it) that try the
//                              search: mostly files of 1 B to 4 KiB, 30 % of
//                              them copies, hard links to copies and to
//                              unique files, empty files, symbolic links to
//                              files and back up the tree, and groups of four
//                              large files of one size with the same first
//                              and last bytes, two equal and two differing
//                              in one byte inside
//   --search DB SCAN FLOOR LIST [GROUPS [THREADS]]
//                              the candidate query and the finder, reading
//                              on at most THREADS threads when given; prints
//                              the time of each stage, the bytes each read (stage
//                              3: the whole files it hashed, and its MB/s over
//                              those), the threads stages 2 and 3 read on
//                              and the processor time;
//                              writes the files stage 3 read to LIST and
//                              the groups to GROUPS (a line a group, its
//                              sorted paths separated by tabs, the lines
//                              sorted)
//   --evict DIR                drops the files below DIR from the page cache,
//                              and nothing else of the machine's
//   --records DB N             N index records of scan "bench" (pairs by size)
//   --candidates DB FLOOR [RUNS]
//                              the candidate query over scan "bench", its
//                              candidates made as the search takes them: the
//                              best of RUNS (3 without it) in seconds, and the
//                              count
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Duplicates/DuplicateCandidates.hpp"
#include "Duplicates/DuplicateFinder.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace fs = std::filesystem;
using namespace velmora;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void writeBytes(const fs::path& path, std::mt19937_64& random, std::int64_t size) {
    std::vector<std::uint64_t> block(65'536 / 8);
    std::ofstream out(path, std::ios::binary);
    for (std::int64_t left = size; left > 0;) {
        for (auto& word : block) word = random();
        const auto n = std::min<std::int64_t>(left, 65'536);
        out.write(reinterpret_cast<const char*>(block.data()), n);
        left -= n;
    }
}

void generate(const fs::path& root, int count) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0, 1);
    std::int64_t total = 0;
    int files = 0;
    const auto place = [&](int i) {
        const auto folder = root / fmt::format("d{:03}", i % 400) / fmt::format("e{:02}", (i / 400) % 10);
        fs::create_directories(folder);
        return folder / fmt::format("f{:05}.bin", i);
    };
    // Large files, 1 MB to 50 MB (mostly near the low end), then small ones.
    const int large = std::max(1, count * 150 / 20'000);
    std::vector<std::int64_t> sizes;
    for (int i = 0; i < large; ++i)
        sizes.push_back(1'000'000 + static_cast<std::int64_t>(49e6 * std::pow(unit(random), 12)));
    for (int i = large; i < count; ++i) sizes.push_back(1 + static_cast<std::int64_t>(40'000 * unit(random)));
    const auto largeCount = static_cast<std::size_t>(large);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto path = place(static_cast<int>(i));
        // 30 %: a copy of an earlier file of the same kind, written again.
        const std::size_t first = i < largeCount ? 0 : largeCount;
        if (i > first && unit(random) < 0.3) {
            const auto from = first + random() % (i - first);
            fs::copy_file(place(static_cast<int>(from)), path, fs::copy_options::overwrite_existing);
            total += sizes[from];
            ++files;
            continue;
        }
        writeBytes(path, random, sizes[i]);
        total += sizes[i];
        ++files;
    }
    std::cout << fmt::format("{} files, {} bytes\n", files, total);
}

// Groups of four files of one size above twice the edge bytes, their first
// and last bytes the same: two equal, two that differ in one byte inside.
int writeLookAlikes(const fs::path& root, std::mt19937_64& random, int groups) {
    int made = 0;
    for (int g = 0; g < groups; ++g) {
        const fs::path folder = root / fmt::format("alike{:02}", g % 8);
        fs::create_directories(folder);
        const std::int64_t size = 1'000'000 + static_cast<std::int64_t>(random() % 7'000'000);
        const auto name = [&](int k) { return folder / fmt::format("g{:03}-{}.bin", g, k); };
        writeBytes(name(0), random, size);
        for (int k = 1; k < 4; ++k) fs::copy_file(name(0), name(k), fs::copy_options::overwrite_existing);
        for (int k = 2; k < 4; ++k) {
            std::fstream file(name(k), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(k == 2 ? size / 2 : size / 3);
            file.put(static_cast<char>(k));
        }
        made += 4;
    }
    return made;
}

void generateTraps(const fs::path& root, int count) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto place = [&](int i) {
        const auto folder = root / fmt::format("t{:03}", i % 200) / fmt::format("u{:02}", (i / 200) % 10);
        fs::create_directories(folder);
        return folder / fmt::format("f{:05}.bin", i);
    };
    int made = writeLookAlikes(root, random, std::max(2, count / 2'000));
    std::vector<int> regular;  // the entries written or copied, the ones to copy or link
    const auto earlier = [&] { return place(regular[random() % regular.size()]); };
    int links = 0;
    int traps = 0;
    for (int i = 0; made < count; ++i, ++made) {
        const auto path = place(i);
        const double roll = regular.empty() ? 1 : unit(random);
        if (roll < 0.3) {
            fs::copy_file(earlier(), path, fs::copy_options::overwrite_existing);
            regular.push_back(i);
        } else if (roll < 0.36) {
            fs::create_hard_link(earlier(), path);
            ++links;
        } else if (roll < 0.38) {
            // A trap: an empty file, a link to a file, or a link back up the tree.
            const int kind = traps++ % 3;
            if (kind == 0) std::ofstream(path).flush();
            if (kind == 1) fs::create_symlink(earlier(), path);
            if (kind == 2) fs::create_directory_symlink("../..", path);
        } else {
            writeBytes(path, random, 1 + static_cast<std::int64_t>(random() % 4'096));
            regular.push_back(i);
        }
    }
    std::cout << fmt::format("{} entries, {} hard links, {} traps\n", made, links, traps);
}

// One line a group: its paths sorted and joined by tabs; the lines sorted.
void writeGroups(const std::string& file, const DuplicateSearchResult& result) {
    std::vector<std::string> lines;
    for (const auto& group : result.groups) {
        std::vector<std::string> paths;
        for (const auto& copy : group.copies) {
            for (const auto& one : copy.files) paths.push_back(one.path);
        }
        std::sort(paths.begin(), paths.end());
        std::string line;
        for (const auto& path : paths) line += (line.empty() ? "" : "\t") + path;
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream out(file);
    for (const auto& line : lines) out << line << '\n';
}

// Every file below the folder leaves the page cache (written back first).
int evict(const fs::path& root) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    return 0;
}

// User and system seconds of this process so far, every thread's.
double processorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto of = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

int search(const std::string& db, const std::string& scanId, std::int64_t floor, const std::string& list,
           const std::string& groups, std::size_t threads) {
    IndexStore store(db);
    const auto start = Clock::now();
    const auto candidates =
        DuplicateCandidates::duplicateCandidates(store, scanId, floor, "/nonexistent-home");
    const auto queried = Clock::now();

    auto finder = DuplicateFinder::live(floor);
    if (threads > 0) finder.threads = std::min(finder.threads, threads);
    // The finder reads on several threads: the counts are shared.
    std::atomic<std::int64_t> edgeBytes{0};
    const auto partial = finder.partialHash;
    finder.partialHash = [&](const std::string& path, std::int64_t size) {
        edgeBytes += std::min<std::int64_t>(size, 2 * DuplicateHasher::edgeBytes);
        return partial(path, size);
    };
    std::mutex hashedLock;
    std::vector<std::string> hashed;
    const auto full = finder.fullHash;
    finder.fullHash = [&](const std::string& path, const std::function<bool()>& cancelled,
                          const std::function<void(std::int64_t)>& progress) {
        {
            const std::lock_guard lock(hashedLock);
            hashed.push_back(path);
        }
        return full(path, cancelled, progress);
    };
    // Stages 2 and 3 read on one thread when a file is on a spinning disk
    // (as sysfs says a virtual disk often is): the threads they read on.
    std::atomic<bool> spinning{false};
    const auto rotational = finder.isRotational;
    finder.isRotational = [&](std::uint64_t device) {
        const bool answer = rotational && rotational(device);
        if (answer) spinning = true;
        return answer;
    };
    Clock::time_point checked = queried, edged = queried;
    const auto result = finder.search(
        scanId, candidates, [] { return false; },
        [&](const DuplicateSearchProgress& p) {
            if (p.done != p.total) return;
            if (p.stage == DuplicateSearchProgress::Stage::checking) checked = Clock::now();
            if (p.stage == DuplicateSearchProgress::Stage::comparingEdges) edged = Clock::now();
        });
    const auto end = Clock::now();
    std::ofstream out(list);
    std::int64_t stage3Bytes = 0;
    for (const auto& path : hashed) {
        out << path << '\n';
        stage3Bytes += static_cast<std::int64_t>(fs::file_size(path));
    }
    if (!groups.empty()) writeGroups(groups, *result);

    const double stage3 = seconds(end - edged);
    std::cout << fmt::format(
        "candidates {} in {:.3f} s\nstage 1 (facts) {:.3f} s\nstage 2 (edges) {:.3f} s, {} bytes read\n"
        "stage 3 (hashing) {:.4f} s, {} files, {} bytes read, {:.1f} MB/s\n"
        "bytes hashed in all {} (stage-2 digests of whole small files among them)\n"
        "total {:.3f} s, {} groups, {} clone sets\n"
        "threads {}, processor time {:.3f} s (user and system, the whole run)\n",
        candidates.size(), seconds(queried - start), seconds(checked - queried), seconds(edged - checked),
        edgeBytes.load(), stage3, hashed.size(), stage3Bytes,
        stage3 > 0 ? static_cast<double>(stage3Bytes) / stage3 / 1e6 : 0.0, result->bytesHashed,
        seconds(end - start), result->groups.size(), result->cloneSets.size(), spinning ? std::size_t{1} : finder.threads,
        processorSeconds());
    return 0;
}

int records(const std::string& db, std::int64_t count) {
    IndexStore store(db);
    std::vector<ScanRecord> batch;
    for (std::int64_t i = 0; i < count; ++i) {
        ScanRecord record;
        record.path = fmt::format("/bench/d{:04}/f{:07}", i % 1000, i);
        record.fileResourceIdentifier = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                         static_cast<std::uint8_t>(i >> 16)};
        // Every tenth record shares its size with the one before it.
        record.size = 1'000'000 + (i % 10 == 1 ? i - 1 : i);
        record.allocSize = record.size;
        record.linkCount = 1;
        record.isRegularFile = true;
        record.scanId = "bench";
        record.modifiedAt = dateFromUnix(1'700'000'000 + i, 0);
        batch.push_back(std::move(record));
        if (batch.size() == 10'000) {
            ScanRecordStore::write(store, batch);
            batch.clear();
        }
    }
    ScanRecordStore::write(store, batch);
    return 0;
}

int candidatesOnly(const std::string& db, std::int64_t floor, int runs) {
    IndexStore store(db);
    double best = 1e9;
    std::size_t found = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        found = DuplicateCandidates::duplicateCandidates(store, "bench", floor, "/nonexistent-home").size();
        best = std::min(best, seconds(Clock::now() - start));
    }
    std::cout << fmt::format("{:.4f} {}\n", best, found);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if ((args.size() == 2 || args.size() == 3) && args[0] == "--generate") {
            return generate(args[1], args.size() == 3 ? std::stoi(args[2]) : 20'000), 0;
        }
        if (args.size() >= 5 && args.size() <= 7 && args[0] == "--search") {
            return search(args[1], args[2], std::stoll(args[3]), args[4], args.size() >= 6 ? args[5] : "",
                          args.size() == 7 ? static_cast<std::size_t>(std::max(1, std::stoi(args[6]))) : 0);
        }
        if ((args.size() == 2 || args.size() == 3) && args[0] == "--generate-traps") {
            return generateTraps(args[1], args.size() == 3 ? std::stoi(args[2]) : 20'000), 0;
        }
        if (args.size() == 2 && args[0] == "--evict") return evict(args[1]);
        if (args.size() == 3 && args[0] == "--records") return records(args[1], std::stoll(args[2]));
        if ((args.size() == 3 || args.size() == 4) && args[0] == "--candidates") {
            return candidatesOnly(args[1], std::stoll(args[2]),
                                  args.size() == 4 ? std::max(1, std::stoi(args[3])) : 3);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: see the top of DuplicateSearchBenchmark.cpp\n";
    return 2;
}

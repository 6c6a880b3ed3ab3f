#include "Duplicates/DuplicateCandidates.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Clones/DuplicateTempName.hpp"
#include "Duplicates/DuplicateRules.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Model/UnicodeNames.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora::DuplicateCandidates {

const char* const statement =
    "    SELECT size, path, modifiedAt, addedAt\n"
    "    FROM scan_records INDEXED BY idx_scan_records_scanId\n"
    "    WHERE scanId = ? AND isDirectory = 0 AND isRegularFile = 1\n"
    "      AND (size >= ? OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*')";

namespace {

// Memory for the kept rows in pieces of 1 MiB (more for one longer row),
// left uninitialised: filled once, read, freed whole.
class Block {
public:
    static constexpr std::size_t bytes = 1024 * 1024;

    explicit Block(std::size_t atLeast)
        : size_(std::max(atLeast, bytes)), data_(std::make_unique_for_overwrite<char[]>(size_)) {}
    char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> data_;
};

// The rows read, kept until every size is known: small fixed records, and
// the bytes of each row (its path, then the stored form of its two dates) in
// one piece of a block of bytes, so that a row costs no allocation of its
// own. The records and the bytes grow by blocks that never move (a growing
// vector copies all it holds, a hundred thousand rows over again).
class Rows {
public:
    // How a stored date was read: none, a number of seconds (its bytes those
    // of a double), or the index's text, kept unparsed until the row turns
    // out to share its size (most rows do not, and parsing is most of a
    // row's own cost).
    enum class DateKind : std::uint8_t { none, seconds, text };
    struct Row {
        std::int64_t size = 0;
        const char* bytes = nullptr;  // the path, the modification date, the added date
        std::uint32_t pathLength = 0;
        std::uint32_t modifiedLength = 0;
        std::uint32_t addedLength = 0;
        DateKind modifiedKind = DateKind::none;
        DateKind addedKind = DateKind::none;
    };

    void add(std::int64_t size, std::string_view path, const SQLiteStatement& st) {
        if (count_ % rowsPerBlock == 0) rowBlocks_.push_back(Block(rowsPerBlock * sizeof(Row)));
        Row row;
        row.size = size;
        double modifiedSeconds = 0, addedSeconds = 0;
        const auto modified = storedDate(st, 2, row.modifiedKind, modifiedSeconds);
        const auto added = storedDate(st, 3, row.addedKind, addedSeconds);
        row.pathLength = static_cast<std::uint32_t>(path.size());
        row.modifiedLength = static_cast<std::uint32_t>(modified.size());
        row.addedLength = static_cast<std::uint32_t>(added.size());
        row.bytes = keep(path, modified, added);
        std::memcpy(rowBlocks_.back().data() + (count_ % rowsPerBlock) * sizeof(Row), &row, sizeof row);
        ++count_;
    }

    std::size_t size() const { return count_; }
    const Row& operator[](std::size_t index) const {
        return reinterpret_cast<const Row*>(rowBlocks_[index / rowsPerBlock].data())[index % rowsPerBlock];
    }
    std::string_view path(const Row& row) const { return {row.bytes, row.pathLength}; }

    DuplicateCandidate candidate(const Row& row) const {
        const char* modified = row.bytes + row.pathLength;
        const char* added = modified + row.modifiedLength;
        return {std::string(path(row)), row.size, date(row.modifiedKind, modified, row.modifiedLength),
                date(row.addedKind, added, row.addedLength)};
    }

private:
    // A stored date as the statement holds it: seconds since 1970 as a number
    // (their bytes returned through `seconds`), or the index's text. The type
    // is asked before any value: once a value has been read as text, SQLite
    // leaves its reported type undefined.
    static std::string_view storedDate(const SQLiteStatement& st, int column, DateKind& kind, double& seconds) {
        switch (sqlite3_column_type(st.handle(), column)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                kind = DateKind::seconds;
                seconds = st.columnDouble(column);
                return {reinterpret_cast<const char*>(&seconds), sizeof seconds};
            default:
                if (const auto bytes = columnBytes(st, column)) {
                    kind = DateKind::text;
                    return *bytes;
                }
                return {};
        }
    }

    // The date in microseconds, or none when it is absent or does not read as one.
    static std::optional<Date> date(DateKind kind, const char* bytes, std::uint32_t length) {
        std::optional<double> seconds;
        if (kind == DateKind::seconds) {
            double value = 0;
            std::memcpy(&value, bytes, sizeof value);
            seconds = value;
        }
        if (kind == DateKind::text) seconds = StoredDateCodec::epochSeconds(bytes, length);
        if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
        return Date{std::chrono::microseconds{std::llround(*seconds * 1e6)}};
    }

    // The three pieces one after another in the last block, or in a new one
    // when they do not fit; where they start.
    const char* keep(std::string_view path, std::string_view modified, std::string_view added) {
        const std::size_t length = path.size() + modified.size() + added.size();
        if (byteBlocks_.empty() || byteBlocks_.back().size() - used_ < length) {
            byteBlocks_.push_back(Block(length));
            used_ = 0;
        }
        char* at = byteBlocks_.back().data() + used_;
        // Copied as ranges: an absent date is an empty view without bytes.
        std::copy(added.begin(), added.end(),
                  std::copy(modified.begin(), modified.end(), std::copy(path.begin(), path.end(), at)));
        used_ += length;
        return at;
    }

    static constexpr std::size_t rowsPerBlock = Block::bytes / sizeof(Row);
    std::vector<Block> rowBlocks_;   // rowsPerBlock rows each (the last one's first count_ % rowsPerBlock)
    std::size_t count_ = 0;
    std::vector<Block> byteBlocks_;  // filled up to used_ (the last one) or nearly whole
    std::size_t used_ = 0;
};

// The listing rules run on helper threads beside the calling one once there
// are this many shared rows for each.
constexpr std::size_t rowsPerHelper = 16384;
constexpr std::size_t maxHelpers = 3;

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Largest size first, rows of one size in the order they come: a stable
// radix sort, one pass for each byte in which the sizes differ (a million
// sizes take a few passes where a comparison sort compares twenty times).
// The bytes that differ are found first, so that only theirs are counted.
void sortLargestFirst(std::vector<std::pair<std::int64_t, std::uint32_t>>& order) {
    if (order.size() < 2) return;
    // Ascending keys are descending sizes, negative ones included.
    const auto key = [](std::int64_t size) { return ~(static_cast<std::uint64_t>(size) ^ (1ULL << 63)); };
    const std::uint64_t first = key(order.front().first);
    std::uint64_t differing = 0;
    for (const auto& item : order) differing |= key(item.first) ^ first;
    std::array<std::size_t, 8> passes{};
    std::size_t passCount = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        if ((differing >> (8 * b)) & 0xFF) passes[passCount++] = b;
    }
    if (passCount == 0) return;
    std::vector<std::array<std::size_t, 256>> counts(passCount);
    for (const auto& item : order) {
        const std::uint64_t k = key(item.first);
        for (std::size_t p = 0; p < passCount; ++p) ++counts[p][(k >> (8 * passes[p])) & 0xFF];
    }
    std::vector<std::pair<std::int64_t, std::uint32_t>> spare(order.size());
    for (std::size_t p = 0; p < passCount; ++p) {
        auto& count = counts[p];
        const std::size_t shift = 8 * passes[p];
        std::size_t total = 0;
        for (auto& n : count) total += std::exchange(n, total);
        for (const auto& item : order) spare[count[(key(item.first) >> shift) & 0xFF]++] = item;
        order.swap(spare);
    }
}

// Runs work(p) for each piece p in [0, pieces): piece 0 on the calling
// thread, the others on helper threads (on the calling thread too when no
// thread can be started). Every thread is joined before the first error of a
// piece reaches the caller.
template <typename Work>
void runPieces(std::size_t pieces, const Work& work) {
    std::vector<std::exception_ptr> errors(pieces);
    const auto run = [&](std::size_t piece) {
        try {
            work(piece);
        } catch (...) {
            errors[piece] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(pieces);
    std::size_t started = 1;
    for (; started < pieces; ++started) {
        try {
            threads.emplace_back(run, started);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the calling thread runs the rest
        }
    }
    run(0);
    for (std::size_t piece = started; piece < pieces; ++piece) run(piece);
    for (auto& thread : threads) thread.join();
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace

std::vector<DuplicateCandidate> duplicateCandidates(IndexStore& store, const std::string& scanId,
                                                    std::int64_t minimumBytes, const std::string& home,
                                                    const Options& options) {
    const PlatformPathRules& rules = options.rules ? *options.rules : PlatformPathRules::system();
    Rows rows;
    store.read([&](SQLiteDatabase& db) {
        auto lastReport = options.now();
        auto st = db.prepare(statement);
        st.bind(1, scanId);
        st.bind(2, static_cast<long long>(std::max<std::int64_t>(minimumBytes, 1)));
        std::int64_t read = 0;
        while (st.step()) {
            ++read;
            const auto stored = columnBytes(st, 1);
            // A size of 0 is the one a NULL reads as.
            const std::int64_t size = st.columnInt64(0);
            if (stored && (size != 0 || !st.columnIsNull(0))) {
                const std::string_view path = *stored;
                if (DuplicateTempName::isTemp(lastComponent(path))) {
                    // A hidden temp file in the Trash is neither an unfinished
                    // swap nor a candidate.
                    if (options.leftover && !VelmoraTrashMatcher::isInTrash(path))
                        options.leftover(std::string(path));
                } else {
                    // The path rules (the Trash among them) wait until the
                    // size is known to be shared.
                    if (size < minimumBytes) continue;
                    rows.add(size, path, st);
                }
            }
            if (read % checkEvery != 0) continue;
            if (options.stop.stop_requested()) break;
            if (options.progress) {
                const auto moment = options.now();
                if (moment - lastReport >= reportInterval) {
                    lastReport = moment;
                    options.progress(read);
                }
            }
        }
        if (options.progress) options.progress(read);
    });

    // Largest size first; rows of one size in the order they were read.
    std::vector<std::pair<std::int64_t, std::uint32_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order.emplace_back(rows[i].size, static_cast<std::uint32_t>(i));
    sortLargestFirst(order);

    // The rows whose size another row shares: only they face the listing rules.
    std::vector<std::uint32_t> shared;
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && order[end].first == order[start].first) ++end;
        if (end - start >= 2) {
            for (std::size_t i = start; i < end; ++i) shared.push_back(static_cast<std::uint32_t>(i));
        }
        start = end;
    }
    const auto sizeAt = [&](std::size_t i) { return order[shared[i]].first; };

    // The shared rows in pieces of whole sizes, one for the calling thread
    // and one for each helper: the rules are pure functions of the path, so
    // the pieces are checked, ordered and made into candidates side by side.
    const std::size_t helpers =
        shared.size() < rowsPerHelper ? 0
                                      : std::min<std::size_t>({maxHelpers, shared.size() / rowsPerHelper - 1,
                                                               std::max(1u, std::thread::hardware_concurrency()) - 1});
    std::vector<std::size_t> cuts{0};
    for (std::size_t h = 1; h <= helpers; ++h) {
        std::size_t at = std::max(cuts.back(), shared.size() * h / (helpers + 1));
        while (at > 0 && at < shared.size() && sizeAt(at) == sizeAt(at - 1)) ++at;
        cuts.push_back(at);
    }
    cuts.push_back(shared.size());
    const std::size_t pieces = cuts.size() - 1;

    // Each piece's listed rows of each size, in path order within the size.
    std::vector<std::vector<const Rows::Row*>> chosen(pieces);
    runPieces(pieces, [&](std::size_t piece) {
        std::vector<const Rows::Row*> listed;
        auto& kept = chosen[piece];
        for (std::size_t start = cuts[piece]; start < cuts[piece + 1];) {
            const std::int64_t size = sizeAt(start);
            std::size_t end = start;
            listed.clear();
            for (; end < cuts[piece + 1] && sizeAt(end) == size; ++end) {
                const Rows::Row* row = &rows[order[shared[end]].second];
                if (!DuplicateRules::listingRefusal(rows.path(*row), home, rules)) listed.push_back(row);
            }
            if (listed.size() >= 2) {
                std::stable_sort(listed.begin(), listed.end(), [&](const Rows::Row* a, const Rows::Row* b) {
                    return UnicodeNames::less(rows.path(*a), rows.path(*b));
                });
                kept.insert(kept.end(), listed.begin(), listed.end());
            }
            start = end;
        }
    });

    std::vector<std::size_t> firsts(pieces + 1, 0);
    for (std::size_t piece = 0; piece < pieces; ++piece) firsts[piece + 1] = firsts[piece] + chosen[piece].size();
    std::vector<DuplicateCandidate> candidates(firsts.back());
    runPieces(pieces, [&](std::size_t piece) {
        for (std::size_t k = 0; k < chosen[piece].size(); ++k)
            candidates[firsts[piece] + k] = rows.candidate(*chosen[piece][k]);
    });
    return candidates;
}

}  // namespace velmora::DuplicateCandidates

#include "Duplicates/DuplicateCandidates.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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
#include "Duplicates/ReadyBlocks.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Model/UnicodeNames.hpp"

namespace velmora::DuplicateCandidates {

const char* const statement =
    "    SELECT size, path, modifiedAt, addedAt\n"
    "    FROM scan_records INDEXED BY idx_scan_records_scanId\n"
    "    WHERE scanId = ? AND isDirectory = 0 AND isRegularFile = 1\n"
    "      AND (size >= ? OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*')";

namespace {

// Memory for the kept rows in pieces of 2 MiB (more for one longer row),
// left uninitialised: filled once, read, freed whole. The pieces of 2 MiB
// come from a supply that has their pages ready.
class Block {
public:
    static constexpr std::size_t bytes = ReadyBlocks::blockBytes;

    explicit Block(ReadyBlocks& supply) : size_(bytes), ready_(supply.take()), data_(ready_.get()) {}
    explicit Block(std::size_t atLeast)
        : size_(atLeast), longer_(std::make_unique_for_overwrite<char[]>(size_)), data_(longer_.get()) {}
    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    ReadyBlocks::Block ready_;        // one of the supply's
    std::unique_ptr<char[]> longer_;  // or one for a row longer than theirs
    char* data_;
};

// A value of the current row, read without the column functions' checks of
// the statement on every call (a row of four columns takes seven reads).
// SQLite asks of a value read this way only that no other thread use the
// connection meanwhile, which holds for every connection of the pool (opened
// without SQLite's own locking, used by one thread at a time). Valid until
// the statement steps again.
sqlite3_value* columnValue(const SQLiteStatement& st, int column) {
    return sqlite3_column_value(st.handle(), column);
}

// A value's text as SQLite stores it, without a copy; none for NULL.
std::optional<std::string_view> textOf(sqlite3_value* value) {
    // The text is asked for first: no pointer means NULL (or, rarely, no
    // memory for the conversion).
    const auto* text = sqlite3_value_text(value);
    if (text == nullptr) {
        if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
        return std::string_view();
    }
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

// The rows read, kept until every size is known. A row is its size and
// where its bytes start: its lengths and how its dates were read (a Head),
// then its path and the stored form of its two dates, one after another in
// one piece of a block of bytes, so that a row costs no allocation of its
// own. The rows and the bytes grow by blocks that never move (a growing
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
        const char* bytes = nullptr;  // a Head, the path, the modification date, the added date
    };

    void add(std::int64_t size, std::string_view path, sqlite3_value* modifiedAt, sqlite3_value* addedAt) {
        if (count_ % rowsPerBlock == 0) rowBlocks_.push_back(Block(supply_));
        Head head;
        double modifiedSeconds = 0, addedSeconds = 0;
        const auto modified = storedDate(modifiedAt, head.modifiedKind, modifiedSeconds);
        const auto added = storedDate(addedAt, head.addedKind, addedSeconds);
        head.pathLength = static_cast<std::uint32_t>(path.size());
        head.modifiedLength = static_cast<std::uint32_t>(modified.size());
        head.addedLength = static_cast<std::uint32_t>(added.size());
        const Row row{size, keep(head, path, modified, added)};
        std::memcpy(rowBlocks_.back().data() + (count_ % rowsPerBlock) * sizeof(Row), &row, sizeof row);
        ++count_;
    }

    std::size_t size() const { return count_; }

    // Calls visit(row) for each row, in the order they were read.
    template <typename Visit>
    void forEach(const Visit& visit) const {
        for (std::size_t b = 0; b < rowBlocks_.size(); ++b) {
            const auto* first = reinterpret_cast<const Row*>(rowBlocks_[b].data());
            const std::size_t n = b + 1 < rowBlocks_.size() ? rowsPerBlock : count_ - b * rowsPerBlock;
            for (std::size_t i = 0; i < n; ++i) visit(first[i]);
        }
    }

    static std::string_view path(const Row& row) {
        std::uint32_t length = 0;
        std::memcpy(&length, row.bytes + offsetof(Head, pathLength), sizeof length);
        return {row.bytes + sizeof(Head), length};
    }

    static DuplicateCandidate candidate(const Row& row) {
        Head head;
        std::memcpy(&head, row.bytes, sizeof head);
        const char* path = row.bytes + sizeof head;
        const char* modified = path + head.pathLength;
        const char* added = modified + head.modifiedLength;
        return {std::string(path, head.pathLength), row.size, date(head.modifiedKind, modified, head.modifiedLength),
                date(head.addedKind, added, head.addedLength)};
    }

private:
    // Kept before a row's bytes, copied in and out (the bytes keep no alignment).
    struct Head {
        std::uint32_t pathLength = 0;
        std::uint32_t modifiedLength = 0;
        std::uint32_t addedLength = 0;
        DateKind modifiedKind = DateKind::none;
        DateKind addedKind = DateKind::none;
    };

    // A stored date as the row holds it: seconds since 1970 as a number
    // (their bytes returned through `seconds`), or the index's text. The type
    // is asked before any value: once a value has been read as text, SQLite
    // leaves its reported type undefined.
    static std::string_view storedDate(sqlite3_value* value, DateKind& kind, double& seconds) {
        switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                kind = DateKind::seconds;
                seconds = sqlite3_value_double(value);
                return {reinterpret_cast<const char*>(&seconds), sizeof seconds};
            default:
                if (const auto bytes = textOf(value)) {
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

    // The head and the three pieces one after another in the last block, or
    // in a new one when they do not fit; where they start.
    const char* keep(const Head& head, std::string_view path, std::string_view modified, std::string_view added) {
        const std::size_t length = sizeof head + path.size() + modified.size() + added.size();
        if (byteBlocks_.empty() || byteBlocks_.back().size() - used_ < length) {
            byteBlocks_.push_back(length <= Block::bytes ? Block(supply_) : Block(length));
            used_ = 0;
        }
        char* at = byteBlocks_.back().data() + used_;
        std::memcpy(at, &head, sizeof head);
        // Copied as ranges: an absent date is an empty view without bytes.
        std::copy(added.begin(), added.end(),
                  std::copy(modified.begin(), modified.end(), std::copy(path.begin(), path.end(), at + sizeof head)));
        used_ += length;
        return at;
    }

    static constexpr std::size_t rowsPerBlock = Block::bytes / sizeof(Row);
    ReadyBlocks supply_;             // the 2 MiB blocks of both, their pages made ready
    std::vector<Block> rowBlocks_;   // rowsPerBlock rows each (the last one's first count_ % rowsPerBlock)
    std::size_t count_ = 0;
    std::vector<Block> byteBlocks_;  // filled up to used_ (the last one) or nearly whole
    std::size_t used_ = 0;
};

// The rows whose size may be shared, in the order they were read: every row
// whose size another row has, and a few whose size only falls in the same
// slot of a table of bits as another's (the sort and the grouping after it
// drop those). Most sizes are unique, so that the sort takes a fraction of
// the rows.
std::vector<Rows::Row> possiblyShared(const Rows& rows) {
    std::vector<Rows::Row> kept;
    if (rows.size() < 2) return kept;
    // Room for every row is only address space: the kernel maps the pages
    // the kept rows fill, and the list is never moved as it grows.
    kept.reserve(rows.size());
    // Sixteen slots a row: about one unique size in sixteen shares a slot.
    const unsigned slotBits = static_cast<unsigned>(std::bit_width(rows.size() * 16 - 1));
    const auto slot = [slotBits](std::int64_t size) {
        return (static_cast<std::uint64_t>(size) * 0x9E3779B97F4A7C15ULL) >> (64 - slotBits);
    };
    const std::size_t words = (std::size_t{1} << slotBits) / 64 + 1;
    std::vector<std::uint64_t> seen(words), twice(words);
    rows.forEach([&](const Rows::Row& row) {
        const auto at = slot(row.size);
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        if (seen[at / 64] & bit) twice[at / 64] |= bit;
        seen[at / 64] |= bit;
    });
    rows.forEach([&](const Rows::Row& row) {
        const auto at = slot(row.size);
        if (twice[at / 64] & (std::uint64_t{1} << (at % 64))) kept.push_back(row);
    });
    return kept;
}

// The listing rules run on helper threads beside the calling one once there
// are this many shared rows for each.
constexpr std::size_t rowsPerHelper = 16384;
constexpr std::size_t maxHelpers = 7;

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Largest size first, rows of one size in the order they come: a stable
// radix sort, one pass for each byte in which the sizes differ (a million
// sizes take a few passes where a comparison sort compares twenty times).
// The bytes that differ are found first, so that only theirs are counted.
void sortLargestFirst(std::vector<Rows::Row>& order) {
    if (order.size() < 2) return;
    // Ascending keys are descending sizes, negative ones included.
    const auto key = [](std::int64_t size) { return ~(static_cast<std::uint64_t>(size) ^ (1ULL << 63)); };
    const std::uint64_t first = key(order.front().size);
    std::uint64_t differing = 0;
    for (const auto& item : order) differing |= key(item.size) ^ first;
    std::array<std::size_t, 8> passes{};
    std::size_t passCount = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        if ((differing >> (8 * b)) & 0xFF) passes[passCount++] = b;
    }
    if (passCount == 0) return;
    std::vector<std::array<std::size_t, 256>> counts(passCount);
    for (const auto& item : order) {
        const std::uint64_t k = key(item.size);
        for (std::size_t p = 0; p < passCount; ++p) ++counts[p][(k >> (8 * passes[p])) & 0xFF];
    }
    std::vector<Rows::Row> spare(order.size());
    for (std::size_t p = 0; p < passCount; ++p) {
        auto& count = counts[p];
        const std::size_t shift = 8 * passes[p];
        std::size_t total = 0;
        for (auto& n : count) total += std::exchange(n, total);
        for (const auto& item : order) spare[count[(key(item.size) >> shift) & 0xFF]++] = item;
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
            const auto stored = textOf(columnValue(st, 1));
            // A size of 0 is the one a NULL reads as.
            sqlite3_value* const sizeValue = columnValue(st, 0);
            const std::int64_t size = sqlite3_value_int64(sizeValue);
            if (stored && (size != 0 || sqlite3_value_type(sizeValue) != SQLITE_NULL)) {
                const std::string_view path = *stored;
                if (DuplicateTempName::isTemp(lastComponent(path))) {
                    // A hidden temp file in the Trash is neither an unfinished
                    // swap nor a candidate.
                    if (options.leftover && !rules.isInTrash(path))
                        options.leftover(std::string(path));
                } else {
                    // The path rules (the Trash among them) wait until the
                    // size is known to be shared.
                    if (size < minimumBytes) continue;
                    rows.add(size, path, columnValue(st, 2), columnValue(st, 3));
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
    std::vector<Rows::Row> order = possiblyShared(rows);
    sortLargestFirst(order);

    // The rows whose size another row shares: only they face the listing rules.
    std::vector<std::uint32_t> shared;
    shared.reserve(order.size());
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && order[end].size == order[start].size) ++end;
        if (end - start >= 2) {
            for (std::size_t i = start; i < end; ++i) shared.push_back(static_cast<std::uint32_t>(i));
        }
        start = end;
    }
    const auto sizeAt = [&](std::size_t i) { return order[shared[i]].size; };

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
    // Beside the helpers, one more thread makes the list at the size it
    // cannot exceed (its pages are most of its cost); it is cut to size after.
    std::vector<std::vector<const Rows::Row*>> chosen(pieces);
    std::vector<DuplicateCandidate> candidates;
    const bool listBeside = helpers > 0;
    runPieces(listBeside ? pieces + 1 : pieces, [&](std::size_t piece) {
        if (piece == pieces) {
            candidates.resize(shared.size());
            return;
        }
        std::vector<const Rows::Row*> listed;
        auto& kept = chosen[piece];
        kept.reserve(cuts[piece + 1] - cuts[piece]);
        for (std::size_t start = cuts[piece]; start < cuts[piece + 1];) {
            const std::int64_t size = sizeAt(start);
            std::size_t end = start;
            listed.clear();
            for (; end < cuts[piece + 1] && sizeAt(end) == size; ++end) {
                const Rows::Row* row = &order[shared[end]];
                if (!DuplicateRules::listingRefusal(Rows::path(*row), home, rules)) listed.push_back(row);
            }
            if (listed.size() >= 2) {
                std::stable_sort(listed.begin(), listed.end(), [&](const Rows::Row* a, const Rows::Row* b) {
                    return UnicodeNames::less(Rows::path(*a), Rows::path(*b));
                });
                kept.insert(kept.end(), listed.begin(), listed.end());
            }
            start = end;
        }
    });

    std::vector<std::size_t> firsts(pieces + 1, 0);
    for (std::size_t piece = 0; piece < pieces; ++piece) firsts[piece + 1] = firsts[piece] + chosen[piece].size();
    candidates.resize(firsts.back());
    runPieces(pieces, [&](std::size_t piece) {
        for (std::size_t k = 0; k < chosen[piece].size(); ++k)
            candidates[firsts[piece] + k] = Rows::candidate(*chosen[piece][k]);
    });
    return candidates;
}

}  // namespace velmora::DuplicateCandidates

#include "Duplicates/DuplicateCandidates.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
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

// The rows read, kept until every size is known: small fixed records, their
// paths and the text of their stored dates in blocks of bytes, so that a row
// costs no allocation of its own. The
// records and the blocks grow by pieces that never move (a growing vector
// copies all it holds, a hundred thousand rows over again).
class Rows {
public:
    // One stored date as read: none, a number of seconds, or the index's
    // text, kept unparsed until the row turns out to share its size (most
    // rows do not, and parsing is most of a row's own cost).
    struct StoredDate {
        enum class Kind : std::uint8_t { none, seconds, text };
        Kind kind = Kind::none;
        std::uint32_t length = 0;
        double seconds = 0;
        const char* text = nullptr;
    };
    struct Row {
        std::int64_t size = 0;
        const char* path = nullptr;
        std::uint32_t pathLength = 0;
        StoredDate modified;
        StoredDate added;
    };

    void add(std::int64_t size, std::string_view path, const SQLiteStatement& st) {
        if (rows_.empty() || rows_.back().size() == rowsPerBlock) {
            rows_.emplace_back();
            rows_.back().reserve(rowsPerBlock);
        }
        Row row{size, keep(path), static_cast<std::uint32_t>(path.size()), storedDate(st, 2),
                storedDate(st, 3)};
        rows_.back().push_back(row);
        ++count_;
    }

    std::size_t size() const { return count_; }
    const Row& operator[](std::size_t index) const {
        return rows_[index / rowsPerBlock][index % rowsPerBlock];
    }
    std::string_view path(const Row& row) const { return {row.path, row.pathLength}; }

    DuplicateCandidate candidate(const Row& row) const {
        return {std::string(path(row)), row.size, date(row.modified), date(row.added)};
    }

private:
    // A stored date as the statement holds it: seconds since 1970 as a number,
    // or the index's text (kept). The type is asked before any value: once a
    // value has been read as text, SQLite leaves its reported type undefined.
    StoredDate storedDate(const SQLiteStatement& st, int column) {
        StoredDate date;
        switch (sqlite3_column_type(st.handle(), column)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                date.kind = StoredDate::Kind::seconds;
                date.seconds = st.columnDouble(column);
                break;
            default:
                if (const auto bytes = columnBytes(st, column)) {
                    date.kind = StoredDate::Kind::text;
                    date.text = keep(*bytes);
                    date.length = static_cast<std::uint32_t>(bytes->size());
                }
        }
        return date;
    }

    // The date in microseconds, or none when it is absent or does not read as one.
    static std::optional<Date> date(const StoredDate& stored) {
        std::optional<double> seconds;
        if (stored.kind == StoredDate::Kind::seconds) seconds = stored.seconds;
        if (stored.kind == StoredDate::Kind::text)
            seconds = StoredDateCodec::epochSeconds(stored.text, stored.length);
        if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
        return Date{std::chrono::microseconds{std::llround(*seconds * 1e6)}};
    }

    // The bytes (a path or a date's text) in the last block, or in a new one
    // when they do not fit.
    const char* keep(std::string_view path) {
        if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < path.size()) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max(blockBytes, path.size()));
        }
        std::string& block = blocks_.back();
        const std::size_t at = block.size();
        block.append(path);
        return block.data() + at;
    }

    static constexpr std::size_t blockBytes = 256 * 1024;
    static constexpr std::size_t rowsPerBlock = 4096;
    std::vector<std::vector<Row>> rows_;  // blocks of rowsPerBlock, each reserved whole
    std::size_t count_ = 0;
    std::deque<std::string> blocks_;  // never appended to past their capacity
};

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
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
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    std::vector<DuplicateCandidate> candidates;
    std::vector<const Rows::Row*> listed;
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && order[end].first == order[start].first) ++end;
        if (end - start >= 2) {
            listed.clear();
            for (std::size_t i = start; i < end; ++i) {
                const Rows::Row& row = rows[order[i].second];
                if (!DuplicateRules::listingRefusal(rows.path(row), home, rules)) listed.push_back(&row);
            }
            if (listed.size() >= 2) {
                std::stable_sort(listed.begin(), listed.end(), [&](const Rows::Row* a, const Rows::Row* b) {
                    return UnicodeNames::less(rows.path(*a), rows.path(*b));
                });
                for (const Rows::Row* row : listed) candidates.push_back(rows.candidate(*row));
            }
        }
        start = end;
    }
    return candidates;
}

}  // namespace velmora::DuplicateCandidates

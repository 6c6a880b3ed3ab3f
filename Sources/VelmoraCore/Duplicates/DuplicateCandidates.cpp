#include "Duplicates/DuplicateCandidates.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// A stored date: the index's text, or seconds since 1970 as a number.
std::optional<Date> storedDate(const SQLiteStatement& st, int column) {
    const int type = sqlite3_column_type(st.handle(), column);
    std::optional<double> seconds;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        seconds = st.columnDouble(column);
    } else if (const auto bytes = columnBytes(st, column)) {
        seconds = StoredDateCodec::epochSeconds(bytes->data(), bytes->size());
    }
    if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
    return Date{std::chrono::microseconds{std::llround(*seconds * 1e6)}};
}

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<DuplicateCandidate> duplicateCandidates(IndexStore& store, const std::string& scanId,
                                                    std::int64_t minimumBytes, const std::string& home,
                                                    const Options& options) {
    const PlatformPathRules& rules = options.rules ? *options.rules : PlatformPathRules::system();
    // The first row of a size waits unchecked: the path rules are asked only
    // once a second row shares its size, which gives the same list with far
    // fewer rule checks on a large scan.
    struct SizeRows {
        std::optional<DuplicateCandidate> unchecked;
        std::vector<DuplicateCandidate> listed;
    };
    const auto passes = [&](const DuplicateCandidate& row) { return !DuplicateRules::listingRefusal(row.path, home, rules); };
    std::map<std::int64_t, SizeRows, std::greater<>> bySize;
    store.read([&](SQLiteDatabase& db) {
        auto lastReport = options.now();
        auto st = db.prepare(statement);
        st.bind(1, scanId);
        st.bind(2, static_cast<long long>(std::max<std::int64_t>(minimumBytes, 1)));
        std::int64_t read = 0;
        while (st.step()) {
            ++read;
            const auto stored = columnBytes(st, 1);
            if (stored && !st.columnIsNull(0)) {
                const std::string_view path = *stored;
                // The Trash comes first: a hidden temp file in the Trash is
                // neither an unfinished swap nor a candidate.
                if (VelmoraTrashMatcher::isInTrash(path)) {
                    // dropped
                } else if (DuplicateTempName::isTemp(lastComponent(path))) {
                    if (options.leftover) options.leftover(std::string(path));
                } else {
                    const std::int64_t size = st.columnInt64(0);
                    if (size < minimumBytes) continue;
                    DuplicateCandidate row{std::string(path), size, storedDate(st, 2), storedDate(st, 3)};
                    auto [found, fresh] = bySize.try_emplace(size);
                    auto& rows = found->second;
                    if (fresh) {
                        rows.unchecked = std::move(row);
                    } else {
                        if (rows.unchecked) {
                            if (passes(*rows.unchecked)) rows.listed.push_back(std::move(*rows.unchecked));
                            rows.unchecked.reset();
                        }
                        if (passes(row)) rows.listed.push_back(std::move(row));
                    }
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
    std::vector<DuplicateCandidate> candidates;
    for (auto& [size, rows] : bySize) {
        auto& list = rows.listed;
        if (list.size() < 2) continue;
        std::stable_sort(list.begin(), list.end(), [](const DuplicateCandidate& a, const DuplicateCandidate& b) {
            return UnicodeNames::less(a.path, b.path);
        });
        std::move(list.begin(), list.end(), std::back_inserter(candidates));
    }
    return candidates;
}

}  // namespace velmora::DuplicateCandidates

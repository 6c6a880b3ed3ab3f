// Why a rescan walked everything instead of patching an earlier scan, with the
// short English text the scan log and the scan status show for each reason.
#pragma once

#include <string>

namespace velmora {

struct IncrementalFallback {
    enum class Kind {
        baseTooOld,       // value: whole days since the last full walk
        journalUnusable,  // message: short reason
        tooManyChanges,   // value: planned folders
        tooManyRows,      // value: the row limit that was exceeded
        failed,           // message
        requested,
        noBaseScan,
        baseWithoutCursor,
        formatChanged,
        volumeChanged,
        hardLinks,
        rootMissing,
        skipListChanged,
    };

    Kind kind = Kind::noBaseScan;
    long long value = 0;
    std::string message;

    bool operator==(const IncrementalFallback&) const = default;

    static IncrementalFallback of(Kind kind) { return {kind, 0, {}}; }
    static IncrementalFallback baseTooOld(long long days) { return {Kind::baseTooOld, days, {}}; }
    static IncrementalFallback journalUnusable(std::string reason) {
        return {Kind::journalUnusable, 0, std::move(reason)};
    }
    static IncrementalFallback tooManyChanges(long long count) { return {Kind::tooManyChanges, count, {}}; }
    static IncrementalFallback tooManyRows(long long count) { return {Kind::tooManyRows, count, {}}; }
    static IncrementalFallback failed(std::string message) { return {Kind::failed, 0, std::move(message)}; }

    std::string text() const;
};

}  // namespace velmora

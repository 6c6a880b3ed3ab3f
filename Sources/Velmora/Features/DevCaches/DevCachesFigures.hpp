// The Dev Caches page's derived values over the scan's rows: the split into
// Docker rows (the Docker card's), model rows (the model library's) and the
// rows listed by detector; the detector groups, largest first; the subtitle;
// the model signature that keys the model probe; and which content the page's
// card shows. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Model/DevCacheRecord.hpp"

namespace velmora::DevCachesFigures {

struct Group {
    std::string detectorName;
    std::vector<DevCacheRecord> records;  // largest first, ties in the rows' order
    std::int64_t totalBytes = 0;
};

// A row's info popover: the note, then the consequence line, each left out
// when absent or empty; no paragraph means the button's placeholder.
std::vector<std::string> rowInfoParagraphs(const DevCacheRecord& row);

enum class Content { scanning, skeleton, empty, groups, none };

std::vector<DevCacheRecord> modelRows(const std::vector<DevCacheRecord>& rows);
// Neither Docker rows nor model rows, in the rows' order.
std::vector<DevCacheRecord> listRecords(const std::vector<DevCacheRecord>& rows);
// Groups by detector, largest total first (stable), rows largest first (stable).
std::vector<Group> grouped(const std::vector<DevCacheRecord>& listed);
// "Found by N detectors." over every row (Docker and models too), else the page's description.
std::string subtitle(const std::vector<DevCacheRecord>& rows);
// "path:size" of every model row, sorted, joined with "|".
std::string modelSignature(const std::vector<DevCacheRecord>& rows);
// What the content card shows; `none` leaves the card out.
Content content(const std::vector<DevCacheRecord>& rows, bool scanning, bool refreshing,
                bool libraryHasEntries);

}  // namespace velmora::DevCachesFigures

/*
 * Turns git's NUL-separated output into entries, a status report or submodule paths. Each parser
 * cuts its input with splitAtNul and works through the pieces in order. The worktree list needs
 * the empty pieces, because they end an entry, whereas the other two drop them. Status records
 * stand alone except for a rename, which also uses up the piece after it. Records that match no
 * known shape are skipped without an error.
 */
#include "Worktrees/GitPorcelain.hpp"

#include <charconv>

#include "Platform/TextDecoding.hpp"

namespace velmora::GitPorcelain {

namespace {

// The pieces between NUL bytes; empty ones kept or dropped.
std::vector<std::string_view> splitAtNul(std::string_view bytes, bool keepEmpty) {
    // The pieces are views into the caller's bytes, which must outlive them. A closing NUL yields
    // one last empty piece when empty ones are kept: "a", NUL gives "a" and "".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = bytes.find('\0', start);
        const auto piece =
            bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

// Split at single spaces into at most `limit` parts, empty parts kept; the
// last part holds the rest of the record, spaces and all.
std::vector<std::string> splitFields(const std::string& record, size_t limit) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Stops one part short of the limit so that the remainder, a path with spaces perhaps, stays
    // uncut. A record with too few spaces gives fewer parts, which callers detect by the count.
    while (parts.size() + 1 < limit) {
        const size_t space = record.find(' ', start);
        if (space == std::string::npos) break;
        parts.push_back(record.substr(start, space - start));
        start = space + 1;
    }
    parts.push_back(record.substr(start));
    return parts;
}

// Version 2 writes "." for an unchanged side where the report uses a space: ".M" and "a.txt" give
// " M a.txt".
std::string changeLine(std::string letters, const std::string& path) {
    for (auto& c : letters) {
        if (c == '.') c = ' ';
    }
    return letters + " " + path;
}

// The count after the sign of a branch.ab piece; the first character is
// dropped unseen and a sign of its own is still accepted.
std::optional<int64_t> count(const std::string& piece) {
    if (piece.empty()) return std::nullopt;
    size_t first = 1;
    // A first character of several bytes goes whole.
    while (first < piece.size() && (static_cast<unsigned char>(piece[first]) & 0xC0) == 0x80) ++first;
    std::string rest = piece.substr(first);
    // from_chars takes no plus sign, so one is removed by hand; the check after it keeps "+-" from
    // being read as a negative number.
    if (!rest.empty() && rest[0] == '+') {
        rest.erase(0, 1);
        if (!rest.empty() && rest[0] == '-') return std::nullopt;
    }
    if (rest.empty() || rest[0] == '+') return std::nullopt;
    int64_t value = 0;
    const char* end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, value);
    // Digits must fill the whole piece: "+3" gives 3, but "+3x" and an overflowing number give
    // nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void readStatusHeader(const std::string& line, GitStatusReport& report) {
    size_t at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t space = line.find(' ', at);
    if (space == std::string::npos) return;
    const std::string key = line.substr(at, space - at);
    const std::string value = line.substr(space + 1);
    if (key.empty() || value.empty()) return;
    if (key == "branch.oid") {
        report.head = value == "(initial)" ? std::nullopt : std::optional<std::string>(value);
    } else if (key == "branch.head") {
        report.branch = value == "(detached)" ? std::nullopt : std::optional<std::string>(value);
    } else if (key == "branch.upstream") {
        report.upstream = value;
    } else if (key == "branch.ab") {
        std::vector<std::string> pieces;
        size_t start = 0;
        while (start <= value.size()) {
            size_t end = value.find(' ', start);
            if (end == std::string::npos) end = value.size();
            if (end > start) pieces.push_back(value.substr(start, end - start));
            start = end + 1;
        }
        // Without exactly two pieces both counts stay as they were, and a report with an upstream
        // but no ahead count reads as upstreamGone.
        if (pieces.size() != 2) return;
        report.ahead = count(pieces[0]);
        report.behind = count(pieces[1]);
    }
}

}  // namespace

std::vector<GitWorktreeEntry> worktrees(std::string_view bytes) {
    std::vector<GitWorktreeEntry> entries;
    std::optional<GitWorktreeEntry> current;
    auto close = [&] {
        if (current) entries.push_back(std::move(*current));
        // Moving the entry out leaves the optional engaged, so without the reset the next close
        // would add an emptied entry.
        current.reset();
    };
    for (const auto piece : splitAtNul(bytes, true)) {
        if (piece.empty()) {
            close();
            continue;
        }
        const std::string record = decodeUTF8Replacing(piece);
        const size_t space = record.find(' ');
        // With no space in the record, find returns npos and substr takes all of it, so "bare" is
        // a key without a value.
        const std::string key = record.substr(0, space);
        const std::optional<std::string> value =
            space == std::string::npos ? std::nullopt : std::optional<std::string>(record.substr(space + 1));
        if (key == "worktree") {
            // Also closes an entry that no empty piece ended, so two entries never merge.
            close();
            current = GitWorktreeEntry{value.value_or(""), std::nullopt, std::nullopt, false, false,
                                       std::nullopt,       std::nullopt};
            continue;
        }
        if (!current) continue;
        if (key == "HEAD") {
            current->head = value;
        } else if (key == "branch") {
            current->branchRef = value;
        } else if (key == "bare") {
            current->isBare = true;
        } else if (key == "detached") {
            current->isDetached = true;
        } else if (key == "locked") {
            // A lock without a reason is stored as an empty string, not as nothing, because
            // isLocked only asks whether a value is present.
            current->lockReason = value.value_or("");
        } else if (key == "prunable") {
            current->prunableReason = value.value_or("");
        }
    }
    // Adds the last entry when the output ends without an empty piece.
    close();
    std::erase_if(entries, [](const GitWorktreeEntry& entry) { return entry.path.empty(); });
    return entries;
}

GitStatusReport status(std::string_view bytes) {
    GitStatusReport report;
    bool skipNext = false;
    for (const auto piece : splitAtNul(bytes, false)) {
        // The skipped piece is a bare path. Read as a record, a file named "1 x" could pass for a
        // change or "? x" for an untracked path.
        if (skipNext) {
            skipNext = false;
            continue;
        }
        const std::string record = decodeUTF8Replacing(piece);
        if (record.rfind("# ", 0) == 0) {
            readStatusHeader(record.substr(2), report);
            continue;
        }
        switch (record[0]) {
            case '1': {
                // Eight fields come before the path, so parts[1] holds the two letters and
                // parts[8] the path with its spaces.
                const auto parts = splitFields(record, 9);
                if (parts.size() == 9) report.changes.push_back(changeLine(parts[1], parts[8]));
                break;
            }
            case '2': {
                // A rename or copy record has one more field, its score, ahead of the path, which
                // moves to parts[9].
                const auto parts = splitFields(record, 10);
                if (parts.size() == 10) report.changes.push_back(changeLine(parts[1], parts[9]));
                // The original path follows as a record of its own, also
                // after a rename record too short to read.
                skipNext = true;
                break;
            }
            case 'u': {
                // Unmerged records list three stages with a mode and a hash each, which puts the
                // path at parts[10].
                const auto parts = splitFields(record, 11);
                if (parts.size() == 11) report.changes.push_back(changeLine(parts[1], parts[10]));
                break;
            }
            case '?':
                report.changes.push_back("?? " + (record.size() > 2 ? record.substr(2) : std::string()));
                break;
            default:
                break;  // ignored paths ("!") and anything else
        }
    }
    return report;
}

std::vector<std::string> gitlinks(std::string_view bytes) {
    // The views below point into this repaired copy, so it has to live as long as the loop.
    const std::string text = decodeUTF8Replacing(bytes);
    std::vector<std::string> paths;
    for (const auto record : splitAtNul(text, false)) {
        if (record.rfind("160000 ", 0) != 0) continue;
        // The first tab ends the mode, hash and stage; later tabs belong to the path and are kept.
        const size_t tab = record.find('\t');
        if (tab == std::string_view::npos || tab + 1 == record.size()) continue;
        paths.emplace_back(record.substr(tab + 1));
    }
    return paths;
}

}  // namespace velmora::GitPorcelain

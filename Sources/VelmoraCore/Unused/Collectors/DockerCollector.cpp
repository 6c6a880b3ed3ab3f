/*
 * Finds the first docker binary that exists, lists its images, asks which images the containers
 * were made from, and turns each image id without a sign of use into a candidate with signals, a
 * size and an `image rm` command. Each step needs the one before it: if the containers cannot be
 * listed or inspected, the run ends with a note and no candidate, because use could not be ruled
 * out. Rows are grouped by image id, since one image can carry several tags. The parsers at the
 * end read docker's dates and sizes and give none or zero for text they cannot read.
 */
#include "Unused/Collectors/DockerCollector.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

// Applies to each command separately, so a run of four commands can wait up to four times this
// long.
constexpr double dockerTimeout = 30.0;

// Returns a view into `text`, so the caller must keep that text alive. Text made only of `spaces`
// gives an empty view; the default set strips blanks and tabs but no line ends.
std::string_view trimmed(std::string_view text, std::string_view spaces = " \t") {
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// Drops empty pieces, so "a\n\nb\n" split at the line end gives "a" and "b", and a final line end
// adds nothing. The pieces are views into `text`, which is why callers first store a command's
// output in a named string.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // When no separator is left, `end` becomes the size and `start` one more than it, which ends
    // the loop. An empty text passes through once and adds nothing.
    while (start <= text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A whole decimal number with an optional sign, the whole text.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // from_chars accepts a leading minus but no plus, so one plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12abc" parses as 12 but stops before the end, while a number beyond
    // 64 bits reports an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Fixed-width digits at `at`; none when any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    // A field that would run past the end gives none, so the loop below never reads outside the
    // text.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table directly; the caller checks that range first.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// "yyyy-MM-dd?HH:mm:ss" at the start of the text, with `separator` between
// date and time; seconds since 1970 in UTC.
std::optional<std::int64_t> dateTimeSeconds(std::string_view text, char separator) {
    // The length test comes first because the indexed reads after it need at least 19 characters.
    // Longer text is accepted, and what follows the seconds is left to the caller.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is tested before the day, so daysInMonth is reached only with a valid month. 30
    // February is refused here, and so is a leap second written as 60.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // "1970-01-02T01:00:00" gives 1 * 86,400 + 1 * 3,600 = 90,000.
    return StoredDateCodec::daysFromCivil(*year, *month, *day) * 86'400 + *hour * 3600 + *minute * 60 +
           *second;
}

// None outside the years the time point holds (1678 to 2261), such as
// docker's zero time in the year 1.
std::optional<UnusedDate> fromUnix(std::int64_t seconds, std::int64_t milliseconds = 0) {
    // The range is tested before the conversion, because an overflow inside the time point could
    // not be noticed afterwards. The year 1 lies about 62 billion seconds before 1970, far beyond
    // this limit.
    constexpr std::int64_t limit = 9'000'000'000;
    if (seconds <= -limit || seconds >= limit) return std::nullopt;
    return UnusedDate(std::chrono::seconds(seconds)) + std::chrono::milliseconds(milliseconds);
}

UnusedSignal dockerSignal(UnusedSignalKind kind, UnusedVerdict verdict, std::optional<UnusedDate> date,
                          std::string detail, std::string source, bool strong) {
    return UnusedSignal{kind, verdict, date, std::move(detail), std::move(source), strong, std::nullopt};
}

UnusedCollection noteOnly(const std::string& source, UnusedSourceNote::Status status, std::string message) {
    return {{}, {UnusedSourceNote{source, status, std::move(message)}}, std::nullopt};
}

// "sha256:0123456789abcdef" becomes "0123456789ab"; an id with fewer than 12 characters left stays
// whole. The result serves the candidate's title and path only, while the removal command gets the
// full id or the names.
std::string shortId(const std::string& id) {
    std::string text = id;
    for (auto at = text.find("sha256:"); at != std::string::npos; at = text.find("sha256:"))
        text.erase(at, 7);
    return text.substr(0, 12);
}

// One sign of use is enough, and doubtful cases count as used. `rows` holds every listed row of
// the image `id`; the exact id is tried first, then docker's own container count, then the names
// that containers were created with.
bool inUse(const std::vector<const DockerCollector::ImageRow*>& rows, const std::string& id,
           const std::unordered_set<std::string>& usedIds, const std::unordered_set<std::string>& usedRefs) {
    if (usedIds.contains(id)) return true;
    for (const auto* row : rows) {
        if (row->Containers) {
            const auto count = wholeNumber(*row->Containers);
            // A count that is not a number, such as "N/A", proves nothing either way, so the name
            // checks below still decide.
            if (count && *count > 0) return true;
        }
    }
    for (const auto* row : rows) {
        // A row without a repository name cannot match a container's reference.
        if (!row->Repository || *row->Repository == "<none>") continue;
        const std::string& repository = *row->Repository;
        const std::string tag = row->Tag.value_or("latest");
        if (usedRefs.contains(repository + ":" + tag)) return true;
        // A container created from plain "redis" means "redis:latest", so it marks the row tagged
        // latest but not "redis:6".
        if (tag == "latest" && usedRefs.contains(repository)) return true;
        // A reference by digest, "repository@sha256:...", names no tag. It therefore marks every
        // image of that repository as used, which may keep an unused one but does not propose one
        // in use.
        for (const auto& ref : usedRefs) {
            if (ref.starts_with(repository + "@")) return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<std::string>& DockerCollector::dockerPaths() {
    // The three of the Mac, then where Linux distributions install it.
    static const std::vector<std::string> paths = {"/usr/local/bin/docker", "/opt/homebrew/bin/docker",
                                                   "/Applications/Docker.app/Contents/Resources/bin/docker",
                                                   "/usr/bin/docker"};
    return paths;
}

std::optional<DockerCollector::ImageRow> DockerCollector::ImageRow::decode(const std::string& line) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into none.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto id = json.find("ID");
    if (id == json.end() || !id->is_string()) return std::nullopt;
    ImageRow row;
    row.ID = id->get<std::string>();
    // Pairs each key with the field it fills, so all four optional values follow the same rule
    // below.
    const std::pair<const char*, std::optional<std::string>*> optionals[] = {{"Repository", &row.Repository},
                                                                             {"Tag", &row.Tag},
                                                                             {"Size", &row.Size},
                                                                             {"Containers", &row.Containers}};
    for (const auto& [key, field] : optionals) {
        const auto value = json.find(key);
        if (value == json.end() || value->is_null()) continue;
        // A missing or null value leaves the field empty, but a value of another type, such as the
        // number 2 under "Containers", rejects the whole row.
        if (!value->is_string()) return std::nullopt;
        *field = value->get<std::string>();
    }
    return row;
}

// Tests for folders only, so true means that Docker Desktop left its folder here, not that its
// engine runs. The collector uses it to choose between a note and silence when the image list
// fails.
bool DockerCollector::dockerDesktopInstalled(const UnusedEnvironment& env, const PlatformPathRules& rules) {
    for (const auto& folder : rules.dockerDesktop.containerFolders) {
        if (env.fileSystem->isDirectory(env.homeDirectory + "/" + folder)) return true;
    }
    return false;
}

UnusedCollection DockerCollector::collect(const UnusedContext& context) const {
    const auto& env = context.env;
    std::optional<std::string> docker;
    // The first path that exists is used for every later command and for the proposed removal, so
    // all of them talk to the same client.
    for (const auto& path : dockerPaths()) {
        if (env.fileSystem->fileExists(path)) {
            docker = path;
            break;
        }
    }
    // Without docker there is nothing to report, so the result has neither candidates nor a note.
    if (!docker) return {};

    // The full ids from --no-trunc matter: they are compared as whole strings with the ids that
    // the container inspection prints, and shortened ones would never match. The format puts one
    // JSON object on each line.
    const auto images = env.process->run(*docker, {"image", "ls", "--no-trunc", "--format", "{{json .}}"},
                                         dockerTimeout, context.stop);
    if (!images) return noteOnly(name(), UnusedSourceNote::Status::unavailable, "Could not launch docker.");
    if (images->status != 0) {
        // A docker command without Docker Desktop (a Linux distribution's
        // client with no engine) has nothing the user could start.
        if (!dockerDesktopInstalled(env)) return {};
        return noteOnly(name(), UnusedSourceNote::Status::unavailable,
                        "Docker is not running, so images were not checked. Start Docker and refresh.");
    }
    std::vector<ImageRow> rows;
    // Kept in a named string because the lines from split are views into it.
    const std::string imagesText = images->stdoutText();
    for (const auto line : split(imagesText, '\n')) {
        // A line that does not decode is skipped, and the other images are still checked.
        if (auto row = ImageRow::decode(std::string(line))) rows.push_back(std::move(*row));
    }
    // Ends here without asking for containers, since there is no image left to judge.
    if (rows.empty()) return {};

    const std::string containersFailed = "Could not list Docker containers, so no image is suggested.";
    // The option -a includes stopped containers, which still need their image to start again.
    const auto listed = env.process->run(*docker, {"ps", "-a", "--no-trunc", "--format", "{{.ID}}"},
                                         dockerTimeout, context.stop);
    // A failed listing must not pass for an empty one, or images would look unused merely because
    // docker did not answer.
    if (!listed || listed->status != 0)
        return noteOnly(name(), UnusedSourceNote::Status::failed, containersFailed);
    std::vector<std::string> containerIds;
    const std::string listedText = listed->stdoutText();
    for (const auto line : split(listedText, '\n')) containerIds.emplace_back(line);

    std::unordered_set<std::string> usedIds;
    std::unordered_set<std::string> usedRefs;
    // docker inspect needs at least one id, so the call is skipped when there are no containers.
    // Both sets then stay empty and only docker's own count can mark an image as used.
    if (!containerIds.empty()) {
        // Prints the id of the image and the name the container was created with, for example
        // "sha256:ab12...|nginx:1.25". The id catches an image whose tag has since moved, and the
        // name feeds the reference checks.
        std::vector<std::string> args = {"inspect", "--format", "{{.Image}}|{{.Config.Image}}"};
        args.insert(args.end(), containerIds.begin(), containerIds.end());
        const auto inspected = env.process->run(*docker, args, dockerTimeout, context.stop);
        // All containers go into one command, so a container removed since the listing makes the
        // whole inspection fail. That costs this run's proposals but hides no use.
        if (!inspected || inspected->status != 0) {
            return noteOnly(name(), UnusedSourceNote::Status::failed, containersFailed);
        }
        const std::string text = inspected->stdoutText();
        for (const auto line : split(text, '\n')) {
            const auto bar = line.find('|');
            const std::string_view first = trimmed(line.substr(0, bar));
            const std::string_view second =
                bar == std::string_view::npos ? std::string_view() : trimmed(line.substr(bar + 1));
            // Empty pieces are dropped, so a lone second piece counts as the first.
            std::vector<std::string_view> pieces;
            if (!line.substr(0, bar).empty()) pieces.push_back(first);
            if (bar != std::string_view::npos && !line.substr(bar + 1).empty()) pieces.push_back(second);
            if (!pieces.empty() && !pieces[0].empty()) usedIds.emplace(pieces[0]);
            if (pieces.size() > 1 && !pieces[1].empty()) usedRefs.emplace(pieces[1]);
        }
    }

    // Remembers the order in which docker listed the images, which the map below would replace
    // with the order of the ids.
    std::vector<std::string> order;
    // The groups point into `rows`, so `rows` must not grow or move while they are in use.
    std::map<std::string, std::vector<const ImageRow*>> groups;
    for (const auto& row : rows) {
        auto& group = groups[row.ID];
        // An empty group means this id is seen for the first time, so a second tag of the same
        // image adds a row but no second candidate.
        if (group.empty()) order.push_back(row.ID);
        group.push_back(&row);
    }
    std::vector<std::string> candidateIds;
    for (const auto& id : order) {
        if (!inUse(groups[id], id, usedIds, usedRefs)) candidateIds.push_back(id);
    }
    // A stop requested by now discards the run instead of handing over candidates without their
    // dates.
    if (context.stopRequested()) return {};
    // Only images that may be proposed are looked up, all in one command.
    const auto times = tagTimes(*docker, candidateIds, *env.process, context.stop);

    UnusedCollection collection;
    const auto& limits = context.thresholds();
    const UnusedDate now = context.now();
    for (const auto& id : candidateIds) {
        const auto& group = groups[id];
        std::vector<std::string> refs;
        for (const auto* row : group) {
            if (!row->Repository || !row->Tag || *row->Repository == "<none>" || *row->Tag == "<none>")
                continue;
            std::string ref = *row->Repository + ":" + *row->Tag;
            if (std::find(refs.begin(), refs.end(), ref) == refs.end()) refs.push_back(std::move(ref));
        }
        UnusedCandidate candidate;
        // Not a file path: it only identifies the image within the collection.
        candidate.path = "docker-image://" + shortId(id);
        if (refs.empty()) {
            candidate.title = "<none> (" + shortId(id) + ")";
        } else {
            for (std::size_t i = 0; i < refs.size(); ++i) candidate.title += (i ? ", " : "") + refs[i];
        }
        // The rows of a group describe the same image, so the first one's size stands for all. A
        // missing size becomes an empty text, which reads as 0.
        candidate.allocSize = parseSize(group.front()->Size.value_or(""));
        candidate.kind = UnusedKind::unreferencedDockerImage;
        candidate.signals.push_back(dockerSignal(UnusedSignalKind::dockerContainerReferences,
                                                 UnusedVerdict::unused, std::nullopt, "No container uses it",
                                                 "docker ps -a", true));
        if (refs.empty()) {
            candidate.signals.push_back(dockerSignal(UnusedSignalKind::dockerDangling, UnusedVerdict::unused,
                                                     std::nullopt, "Untagged (dangling)", "docker image ls",
                                                     true));
        }
        // An image without a known time gets no age signal but is still proposed on the strength
        // of the others.
        if (const auto time = times.find(id); time != times.end()) {
            const UnusedDate tagged = time->second;
            if (context.isOlder(tagged, limits.dockerImageAgeDays)) {
                candidate.signals.push_back(
                    dockerSignal(UnusedSignalKind::dockerImageAge, UnusedVerdict::unused, tagged,
                                 "Pulled " + UnusedFormat::monthYear(tagged), "docker image inspect", false));
            } else {
                // A recent date counts as a sign of use for a tagged image, but for an untagged
                // one it is background only and does not speak against the signals above.
                candidate.signals.push_back(
                    dockerSignal(UnusedSignalKind::dockerImageAge,
                                 refs.empty() ? UnusedVerdict::context : UnusedVerdict::active, tagged,
                                 "Pulled " + UnusedFormat::ago(tagged, now), "docker image inspect", false));
            }
        }
        std::vector<std::string> args = {"image", "rm"};
        // Docker refuses to remove an image by id without force when several repositories name it.
        // With two or more names each name is passed instead, and the image goes with its last
        // one; with one name or none the id is enough.
        if (refs.size() > 1) {
            args.insert(args.end(), refs.begin(), refs.end());
        } else {
            args.push_back(id);
        }
        candidate.action = UnusedAction::shell(*docker, std::move(args));
        candidate.safety = ReclaimSafety::confirm;
        collection.candidates.push_back(std::move(candidate));
    }
    return collection;
}

// Any failure gives an empty or partial map rather than an error, so callers must expect ids
// without a time. As one command covers all ids, a failing one leaves every image without a time.
std::map<std::string, UnusedDate> DockerCollector::tagTimes(const std::string& docker,
                                                            const std::vector<std::string>& ids,
                                                            const UnusedProcessRunning& process,
                                                            std::stop_token stop) {
    std::map<std::string, UnusedDate> times;
    if (ids.empty()) return times;
    // The fields are parted by blanks, but the middle one may contain blanks itself, so the lines
    // are read below by their number of pieces.
    std::vector<std::string> args = {"image", "inspect", "--format",
                                     "{{.Id}} {{.Metadata.LastTagTime}} {{.Created}}"};
    args.insert(args.end(), ids.begin(), ids.end());
    const auto output = process.run(docker, args, dockerTimeout, stop);
    if (!output || output->status != 0) return times;
    const std::string text = output->stdoutText();
    for (const auto line : split(text, '\n')) {
        const auto pieces = split(line, ' ');
        // An id alone carries no time.
        if (pieces.size() < 2) continue;
        const std::string id(pieces.front());
        // The creation time stands last however many pieces the tag time takes.
        const auto created = parseDate(std::string(pieces.back()));
        std::optional<UnusedDate> tagged;
        // Three pieces mean that the tag time is a single word in the same form as the creation
        // time.
        if (pieces.size() == 3) tagged = parseDate(std::string(pieces[1]));
        // Go prints a time as "2024-03-05 09:10:11.5 +0000 UTC", which makes six pieces with the
        // id and the creation time. Pieces 1 and 2 are the date and the time of day.
        if (pieces.size() >= 4) tagged = parseGoTime(std::string(pieces[1]) + " " + std::string(pieces[2]));
        // An image that was never tagged here reports the zero time, which must not count as very
        // old; the creation time is used instead.
        if (tagged && tagged->time_since_epoch().count() > 0) {
            times[id] = *tagged;
        } else if (created) {
            times[id] = *created;
        }
    }
    return times;
}

// Cuts the fraction, reads the fixed part, then the fraction and the zone. The zone is required,
// and text left over after it gives none.
std::optional<UnusedDate> DockerCollector::parseDate(const std::string& raw) {
    std::string text = raw;
    // Shortens a long fraction first: "10:20:30.123456789Z" becomes "10:20:30.123Z". Searching for
    // the zone from the dot onwards keeps the dashes of the date from being taken for its sign.
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        const auto zone = text.find_first_of("Z+-", dot);
        if (zone != std::string::npos) {
            const std::string fraction = text.substr(dot + 1, std::min<std::size_t>(zone - dot - 1, 3));
            text = text.substr(0, dot) + "." + fraction + text.substr(zone);
        }
    }
    const auto seconds = dateTimeSeconds(text, 'T');
    if (!seconds) return std::nullopt;
    std::size_t at = 19;
    std::int64_t milliseconds = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // A dot with no digit after it is malformed.
        if (end == at + 1) return std::nullopt;
        // The digits are padded to three so that they count thousandths: ".5" becomes "500", not 5
        // milliseconds.
        std::string fraction = text.substr(at + 1, std::min<std::size_t>(end - at - 1, 3));
        while (fraction.size() < 3) fraction += '0';
        milliseconds = std::stoi(fraction);
        at = end;
    }
    std::int64_t offset = 0;
    const std::string_view zone = std::string_view(text).substr(at);
    if (zone == "Z") {
        offset = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        // "+02:00" gives 7,200 seconds and "-05:30" gives -19,800.
        const auto hours = digits(zone, 1, 2), minutes = digits(zone, 4, 2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
        offset = (*hours * 3600 + *minutes * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // The offset is subtracted because local time runs ahead of UTC when it is positive: 12:00 at
    // +02:00 is 10:00 UTC.
    return fromUnix(*seconds - offset, milliseconds);
}

std::optional<UnusedDate> DockerCollector::parseGoTime(const std::string& raw) {
    // Without a dot, find returns npos and the whole text is kept. Exactly 19 characters must
    // remain, so a zone still attached to the seconds gives none.
    const std::string text = raw.substr(0, raw.find('.'));
    if (text.size() != 19) return std::nullopt;
    const auto seconds = dateTimeSeconds(text, ' ');
    if (!seconds || *seconds <= 0) return std::nullopt;
    return fromUnix(*seconds);
}

std::int64_t DockerCollector::parseSize(const std::string& raw) {
    const std::string_view text = trimmed(raw);
    // The order matters because every unit ends in "B": if "B" came first, "1.5GB" would leave
    // "1.5G", which is no number, and read as 0.
    static const std::pair<std::string_view, double> suffixes[] = {{"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6},
                                                                   {"kB", 1e3},  {"KB", 1e3}, {"B", 1}};
    for (const auto& [suffix, factor] : suffixes) {
        if (!text.ends_with(suffix)) continue;
        // The second trim allows a blank between number and unit, as in "1.5 GB".
        std::string_view number = trimmed(text.substr(0, text.size() - suffix.size()));
        if (!number.empty() && number.front() == '+') number.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // Once a unit has matched, a bad number ends the search with 0, and no shorter suffix is
        // tried.
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) return 0;
        // "72.8kB" gives 72.8 * 1,000 = 72,800. from_chars also reads "inf" and "nan", which the
        // finite test below turns into 0.
        const double product = value * factor;
        // A product a signed 64-bit count cannot hold reads as unreadable.
        if (!std::isfinite(product) || product >= 9.2233720368547758e18 || product < -9.2233720368547758e18)
            return 0;
        // Rounds rather than truncates, since a decimal fraction such as 72.8 has no exact binary
        // form and the product may fall just below the whole number.
        return static_cast<std::int64_t>(std::llround(product));
    }
    // Text without a unit must be a whole number of bytes: "512" gives 512, "1.5" gives 0.
    return wholeNumber(text).value_or(0);
}

}  // namespace velmora

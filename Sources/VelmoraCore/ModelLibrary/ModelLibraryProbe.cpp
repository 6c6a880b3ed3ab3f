/*
 * Looks up a date for each model row and, for Hugging Face rows, searches the revision folders
 * under "snapshots" for signs of MLX. looksMLX asks the configuration first and the safetensors
 * headers after it, both under size limits. A file or folder that cannot be opened, read or parsed
 * counts as no sign and not as an error. The results are keyed by the row's path, which is how
 * ModelLibrary::build finds them.
 */
#include "ModelLibrary/ModelLibraryProbe.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Platform/FileDescriptor.hpp"
#include "Platform/ReadAt.hpp"

namespace velmora::ModelLibraryProbe {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// The content modification date, following a final link as the model
// stores' snapshot links want.
std::optional<TimePoint> modified(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(since));
}

// Every entry of a folder, hidden ones included, sorted; empty when unreadable.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return out;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") out.push_back(folder + "/" + name);
    }
    closedir(dir);
    // readdir promises no order, so sorting makes the order of later checks repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Opens a regular file for reading (links followed, a FIFO never waited
// for); nothing for anything else.
FileDescriptor openRegular(const std::string& path, struct stat& st) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return file;
    // fstat asks about the opened file and not the path, so the type and size in st belong to the
    // file that is then read.
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileDescriptor();
    return file;
}

// Ignores case; a missing key or a value that is not a string counts as no match.
bool namesMLX(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && strcasecmp(it->get<std::string>().c_str(), "mlx") == 0;
}

std::string entryName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool configNamesMLX(const std::string& bytes) {
    // With exceptions turned off, broken JSON gives a discarded value, tested on the next line.
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    for (const char* key : {"library_name", "library", "quant_method"}) {
        if (namesMLX(json, key)) return true;
    }
    // The shape alone counts here: {"quantization": {"group_size": 64, "bits": 4}} gives true
    // without naming MLX. A quant_method key rules this out, and the same shape under
    // "quantization_config" is not enough.
    if (const auto q = json.find("quantization"); q != json.end() && q->is_object()) {
        if (q->contains("group_size") && q->contains("bits") && !q->contains("quant_method")) return true;
    }
    for (const char* block : {"quantization", "quantization_config"}) {
        const auto q = json.find(block);
        if (q == json.end() || !q->is_object()) continue;
        for (const char* key : {"library", "library_name", "quant_method", "format"}) {
            if (namesMLX(*q, key)) return true;
        }
    }
    return false;
}

// A safetensors file starts with 8 bytes that give the length of a JSON header, which follows
// directly; only these two parts are read. Any missing piece on the way to a text "format" gives
// nothing.
std::optional<std::string> safetensorsFormat(const std::string& path) {
    struct stat st {};
    const auto file = openRegular(path, st);
    if (!file.valid()) return std::nullopt;
    const auto prefix = readAt(file.get(), 0, 8);
    if (!prefix || prefix->size() < 8) return std::nullopt;
    uint64_t length = 0;
    // The length is little-endian, so building it from the last byte down works on any host: bytes
    // 10 01 in hex followed by six zeros give 0x110, or 272.
    for (int i = 7; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>((*prefix)[static_cast<size_t>(i)]);
    // The limit is checked before the length is used as a read size, so a damaged prefix cannot
    // ask for a huge buffer.
    if (length == 0 || length > maxHeaderBytes) return std::nullopt;
    const auto header = readAt(file.get(), 8, static_cast<size_t>(length));
    if (!header) return std::nullopt;
    const auto json = nlohmann::json::parse(*header, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto metadata = json.find("__metadata__");
    if (metadata == json.end() || !metadata->is_object()) return std::nullopt;
    const auto format = metadata->find("format");
    if (format == metadata->end() || !format->is_string()) return std::nullopt;
    return format->get<std::string>();
}

bool looksMLX(const std::string& revision) {
    struct stat st {};
    // A configuration that is missing, too large or silent about MLX does not settle the matter;
    // the weight files are asked next.
    if (const auto config = openRegular(revision + "/config.json", st);
        config.valid() && st.st_size <= maxConfigBytes) {
        // Read one byte past the limit: a file that grew since counts as too large.
        const auto bytes = readAt(config.get(), 0, static_cast<size_t>(maxConfigBytes) + 1);
        if (bytes && static_cast<int64_t>(bytes->size()) <= maxConfigBytes && configNamesMLX(*bytes)) return true;
    }
    for (const auto& entry : listing(revision)) {
        const std::string name = entryName(entry);
        const auto dot = name.rfind('.');
        // The extension must match in lower case, and a name that is only ".safetensors" has its
        // dot at 0 and is skipped.
        if (dot == std::string::npos || dot == 0 || name.substr(dot + 1) != "safetensors") continue;
        // A file without a format compares unequal. Unlike the configuration check, this one minds
        // case.
        if (safetensorsFormat(entry) == "mlx") return true;
    }
    return false;
}

std::map<std::string, ModelLibrary::Probe> probe(const std::vector<DevCacheRecord>& records) {
    std::map<std::string, ModelLibrary::Probe> probes;
    for (const auto& record : records) {
        const auto tool = ModelLibrary::tool(record);
        if (!tool) continue;
        ModelLibrary::Probe found{modified(record.path), false};
        if (*tool == ModelTool::huggingFace) {
            const auto revisions = listing(record.path + "/snapshots");
            std::optional<TimePoint> newest;
            for (const auto& revision : revisions) {
                const auto date = modified(revision);
                if (date && (!newest || *date > *newest)) newest = date;
            }
            // The newest revision's date replaces that of the model's folder, which stays when no
            // revision has a readable date.
            if (newest) found.date = newest;
            // Stops at the first revision that matches, so one MLX revision marks the whole model.
            found.isMLX = std::any_of(revisions.begin(), revisions.end(),
                                      [](const std::string& revision) { return looksMLX(revision); });
        }
        probes[record.path] = found;
    }
    return probes;
}

}  // namespace velmora::ModelLibraryProbe

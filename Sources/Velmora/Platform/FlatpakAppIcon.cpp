/*
 * Finds an application's exported icon by building candidate paths and testing which are regular
 * files. file() goes through the installations and their themes in the order given and stops at
 * the first theme with an svg or a sized bitmap, so a small bitmap in an earlier theme wins over
 * an svg in a later one. File system errors count as not found instead of throwing.
 */
#include "Platform/FlatpakAppIcon.hpp"

#include <charconv>
#include <string>
#include <system_error>

namespace velmora::FlatpakAppIcon {

namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The pixel size a folder name such as "128x128" or "128x128@2" stands for; none for other names.
std::optional<int> pixelsOf(const std::string& name) {
    // 128x128@2 gives 256, while 128x64, a bare 128 and 128x128@ give none. Each from_chars call
    // stops at the first character that is no digit, and the next check starts there.
    int width = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), width);
    // The test for the end must come before *end is read, as the name may finish right after the
    // digits.
    if (error != std::errc() || width <= 0 || end == name.data() + name.size() || *end != 'x') return std::nullopt;
    int height = 0;
    const auto [last, failed] = std::from_chars(end + 1, name.data() + name.size(), height);
    if (failed != std::errc() || height != width) return std::nullopt;
    int scale = 1;
    if (last != name.data() + name.size()) {
        if (*last != '@') return std::nullopt;
        const auto [tail, bad] = std::from_chars(last + 1, name.data() + name.size(), scale);
        if (bad != std::errc() || tail != name.data() + name.size() || scale <= 0) return std::nullopt;
    }
    return width * scale;
}

// The best bitmap of one theme: the smallest at least `pixels` large, else the largest.
std::optional<fs::path> bestBitmap(const fs::path& theme, const std::string& fileName, int pixels) {
    // With sizes 16, 64 and 128 present, asking for 48 gives 64 and asking for 256 gives 128. Both
    // candidates are tracked in one pass because directory order is unspecified.
    std::optional<std::pair<int, fs::path>> bigEnough;
    std::optional<std::pair<int, fs::path>> largest;
    std::error_code error;
    for (fs::directory_iterator at(theme, error), end; !error && at != end; at.increment(error)) {
        const auto size = pixelsOf(at->path().filename().string());
        if (!size) continue;
        fs::path candidate = at->path() / "apps" / fileName;
        if (!isFile(candidate)) continue;
        // The path is copied here because the next line may still need to move it.
        if (*size >= pixels && (!bigEnough || *size < bigEnough->first)) bigEnough.emplace(*size, candidate);
        if (!largest || *size > largest->first) largest.emplace(*size, std::move(candidate));
    }
    if (bigEnough) return bigEnough->second;
    if (largest) return largest->second;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> file(const FlatpakInstallations& places, std::string_view id, int pixels) {
    // The id names a file: never a path of its own.
    if (!FlatpakInstallations::hasIdShape(id) || id.find('/') != std::string_view::npos) return std::nullopt;
    const std::string name(id);
    for (const auto& installation : places.installations) {
        for (const auto& theme : installation.iconThemes(id)) {
            const fs::path scalable = fs::path(theme) / "scalable/apps" / (name + ".svg");
            if (isFile(scalable)) return scalable;
            if (auto bitmap = bestBitmap(theme, name + ".png", pixels)) return bitmap;
        }
    }
    return std::nullopt;
}

}  // namespace velmora::FlatpakAppIcon

/*
 * Finds the disk images of container engines by building their known paths under a home folder and
 * measuring what lies there. The finders go through image(), which yields an entry only when
 * measure() sees a regular file, so an engine that is not installed gives no entry rather than an
 * error. otherEngines() merges OrbStack's image with the list from colimaImages(). isDiskImage()
 * works the other way round, matching path text without touching the disk, so a change to Colima's
 * layout has to be made in both halves.
 */
#include "Docker/VMDiskImages.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace velmora::VMDiskImages {

namespace {

std::string join(const std::string& folder, const std::string& relative) {
    if (!folder.empty() && folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

std::vector<std::string> sortedNames(const std::string& folder) {
    std::vector<std::string> names;
    struct CloseDir {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    // The deleter closes the folder on every return, and is not run for the null of a failed
    // opendir.
    std::unique_ptr<DIR, CloseDir> dir(opendir(folder.c_str()));
    if (!dir) return names;
    while (dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    // readdir promises no order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string colimaName(const std::string& folder) {
    if (folder == "colima") return "Colima";
    // The 7 is the length of "colima-": "colima-work" becomes "Colima (work)".
    if (folder.starts_with("colima-")) return "Colima (" + folder.substr(7) + ")";
    return "Colima (" + folder + ")";
}

// The names between the slashes, as views into `rest`: the path tests ask
// this of every plan item's path, so no name is copied.
std::vector<std::string_view> components(std::string_view rest) {
    std::vector<std::string_view> parts;
    parts.reserve(8);
    size_t start = 0;
    for (;;) {
        size_t slash = rest.find('/', start);
        // Empty names are kept: "a//b" gives "a", "" and "b", and an empty text gives one empty
        // name.
        parts.emplace_back(rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::optional<Sizes> measure(const std::string& path) {
    struct stat status {};
    // lstat describes a link itself, so a link in the image's place fails the regular file test.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // st_blocks counts units of 512 bytes, so 2048 blocks are 1048576 bytes. For a sparse image
    // this can be far below st_size.
    return Sizes{static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_blocks) * 512};
}

std::string dockerDesktopPath(const std::string& home, const PlatformPathRules& rules) {
    const auto& folders = rules.dockerDesktop.machineFolders;
    for (const auto& folder : folders) {
        const std::string path = join(home, folder + "/0/data/Docker.raw");
        struct stat status {};
        // Anything by that name ends the search, even a folder or a link; whether it is a regular
        // file is left to measure().
        if (::lstat(path.c_str(), &status) == 0) return path;
    }
    // With no image found there is still a path to return. The literal serves only an empty table.
    const std::string first =
        folders.empty() ? "Library/Containers/com.docker.docker/Data/vms" : folders.front();
    return join(home, first + "/0/data/Docker.raw");
}

std::optional<std::string> orbStackPath(const std::string& home, const PlatformPathRules& rules) {
    const auto& place = rules.tools.orbStackImage;
    if (!place) return std::nullopt;
    return place->in(XDGFolders::ofProcess(home));
}

std::optional<VMDiskImage> image(VMDiskImage::Engine engine, const std::string& path, const std::string& name) {
    auto sizes = measure(path);
    if (!sizes) return std::nullopt;
    return VMDiskImage{engine, path, sizes->apparent, sizes->allocated, name};
}

std::optional<VMDiskImage> dockerDesktop(const std::string& home, const PlatformPathRules& rules) {
    return image(VMDiskImage::Engine::dockerDesktop, dockerDesktopPath(home, rules), "Docker Desktop");
}

std::vector<VMDiskImage> otherEngines(const std::string& home, const PlatformPathRules& rules) {
    std::vector<VMDiskImage> images;
    if (const auto orbStack = orbStackPath(home, rules)) {
        if (auto orb = image(VMDiskImage::Engine::orbStack, *orbStack, "OrbStack")) images.push_back(*orb);
    }
    auto colima = colimaImages(home);
    images.insert(images.end(), colima.begin(), colima.end());
    // Being stable, the sort leaves images of equal allocated size in the order they were added:
    // OrbStack first, then Colima's as colimaImages() lists them.
    std::stable_sort(images.begin(), images.end(),
                     [](const VMDiskImage& a, const VMDiskImage& b) { return a.allocatedBytes > b.allocatedBytes; });
    return images;
}

std::vector<VMDiskImage> colimaImages(const std::string& home) {
    std::vector<VMDiskImage> images;
    const std::string lima = join(home, ".colima/_lima");
    for (const auto& name : sortedNames(lima)) {
        // Skipping names with a leading underscore also keeps "_disks" out of this pass; the
        // second loop reads it with its own file name.
        if (name.starts_with('_') || name.starts_with('.')) continue;
        // A machine folder holding both files yields two entries with the same display name.
        for (const char* file : {"diffdisk", "disk"}) {
            if (auto found = image(VMDiskImage::Engine::colima, join(join(lima, name), file), colimaName(name))) {
                images.push_back(*found);
            }
        }
    }
    const std::string disks = join(lima, "_disks");
    for (const auto& name : sortedNames(disks)) {
        if (name.starts_with('.')) continue;
        if (auto found = image(VMDiskImage::Engine::colima, join(join(disks, name), "datadisk"),
                               colimaName(name) + " data disk")) {
            images.push_back(*found);
        }
    }
    return images;
}

bool isDiskImage(std::string_view path, std::string_view home, const PlatformPathRules& rules) {
    std::string_view base = home;
    // A home of "/" becomes empty here, and the slash test below then looks at the path's first
    // character.
    if (base.ends_with('/')) base.remove_suffix(1);
    // The slash test keeps a home of "/Users/a" from claiming "/Users/ab/x". The length is checked
    // before the index, so the home itself is turned down without reading past its end.
    if (!path.starts_with(base) || path.size() <= base.size() || path[base.size()] != '/') return false;
    const std::string_view rest = path.substr(base.size() + 1);
    // Every image lies four or five names deep, or three below a machine
    // folder: a path of another depth is none, whatever its names.
    const auto depth = [](std::string_view names) { return std::ranges::count(names, '/') + 1; };
    // Counting slashes allocates nothing, so paths of other depths leave before components()
    // builds its list.
    const auto pathDepth = depth(rest);
    if (pathDepth != 4 && pathDepth != 5 &&
        std::ranges::none_of(rules.dockerDesktop.machineFolders,
                             [&](const std::string& folder) { return depth(folder) + 3 == pathDepth; })) {
        return false;
    }
    const auto c = components(rest);
    // Docker Desktop: a machine folder, any machine, "data", "Docker.raw".
    for (const auto& folder : rules.dockerDesktop.machineFolders) {
        const auto machines = components(folder);
        // The size comparison comes first because std::equal and the two indexes rely on it.
        // "Library/Containers/com.docker.docker/Data/vms" has 5 names, so its images have 8, with
        // "data" at index 6 and "Docker.raw" at index 7.
        if (c.size() == machines.size() + 3 && std::equal(machines.begin(), machines.end(), c.begin()) &&
            c[machines.size() + 1] == "data" && c[machines.size() + 2] == "Docker.raw") {
            return true;
        }
    }
    if (c.size() == 5 && c[0] == "Library") {
        return c[1] == "Group Containers" && c[2] == "HUAQ24HBR6.dev.orbstack" && c[3] == "data" && c[4] == "data.img";
    }
    if (c.size() == 5) {
        return c[0] == ".colima" && c[1] == "_lima" && c[2] == "_disks" && !c[3].empty() && c[4] == "datadisk";
    }
    if (c.size() == 4) {
        // The underscore test matches the skip in colimaImages(), so ".colima/_lima/_disks/disk"
        // is not taken for a machine's disk.
        return c[0] == ".colima" && c[1] == "_lima" && !c[2].empty() && !c[2].starts_with('_') &&
               (c[3] == "diffdisk" || c[3] == "disk");
    }
    return false;
}

std::optional<std::string> protectedReason(const std::string& path, const std::string& home,
                                           const PlatformPathRules& rules) {
    // Only the text is compared, so a reason is given even when no file exists at the path.
    if (isDiskImage(path, home, rules)) return std::string("A container engine's disk image");
    return std::nullopt;
}

}  // namespace velmora::VMDiskImages

#include "AppRemoval/AppRemovalSystem.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>

#include "Apps/AppBundleResolver.hpp"
#include "Apps/InfoPlist.hpp"
#include "DevCaches/DetectorBase/RunningProcesses.hpp"
#include "Platform/RegularFileReading.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"

namespace velmora {

namespace {

namespace fs = std::filesystem;

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names of a folder's entries in listing order; nothing when it cannot be listed.
std::optional<std::vector<std::string>> names(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<std::string> result;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        result.push_back(it->path().filename().string());
    }
    return result;
}

void appendApp(std::vector<InstalledApp>& apps, const std::string& path) {
    if (auto info = AppRemovalSystem::bundleInfo(path)) apps.push_back({path, info->bundleId, info->name});
}

struct SigningEntry {
    std::optional<std::int64_t> stamp;  // Info.plist modification time, nanoseconds
    std::optional<AppSigningInfo> info;
};

std::mutex& signingLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, SigningEntry>& signingCache() {
    static std::map<std::string, SigningEntry> cache;
    return cache;
}

std::optional<std::int64_t> infoPlistStamp(const std::string& bundlePath) {
    struct stat info {};
    if (::stat((bundlePath + "/Contents/Info.plist").c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

std::string AppRemovalSystem::trimmingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::vector<InstalledApp> AppRemovalSystem::installedApps(const std::string& home) {
    return installedApps(std::vector<std::string>{"/Applications", trimmingSlashes(home) + "/Applications"});
}

std::vector<InstalledApp> AppRemovalSystem::installedApps(const std::string& home,
                                                          const FlatpakInstallations& flatpak) {
    auto apps = installedApps(home);
    auto flatpakOnes = flatpakApps(flatpak);
    apps.insert(apps.end(), std::make_move_iterator(flatpakOnes.begin()),
                std::make_move_iterator(flatpakOnes.end()));
    return apps;
}

std::vector<InstalledApp> AppRemovalSystem::flatpakApps(const FlatpakInstallations& flatpak) {
    std::vector<InstalledApp> apps;
    const AppBundleResolver resolver(flatpak);
    for (const auto& installation : flatpak.installations) {
        const std::string folder = installation.appsFolder();
        auto entries = names(folder).value_or(std::vector<std::string>{});
        std::sort(entries.begin(), entries.end());
        for (const auto& id : entries) {
            if (!FlatpakInstallations::hasIdShape(id)) continue;
            const std::string path = folder + "/" + id;
            struct stat own {};
            if (::lstat(path.c_str(), &own) != 0 || !S_ISDIR(own.st_mode)) continue;
            if (const auto info = resolver.resolve(path))
                apps.push_back({path, info->bundleId, info->displayName});
        }
    }
    return apps;
}

std::set<std::string> AppRemovalSystem::runningFlatpakApps(const FlatpakCommand& flatpak) {
    return flatpak.runningApps().value_or(std::set<std::string>{});
}

std::vector<InstalledApp> AppRemovalSystem::installedApps(const std::vector<std::string>& roots) {
    std::vector<InstalledApp> apps;
    for (const auto& root : roots) {
        const auto entries = names(root);
        if (!entries) continue;
        for (const auto& name : *entries) {
            if (name.starts_with(".")) continue;
            const std::string path = root + "/" + name;
            if (name.ends_with(".app")) {
                appendApp(apps, path);
                continue;
            }
            std::error_code error;
            if (!fs::is_directory(path, error)) continue;
            const auto inner = names(path);
            if (!inner) continue;
            for (const auto& innerName : *inner) {
                if (innerName.ends_with(".app")) appendApp(apps, path + "/" + innerName);
            }
        }
    }
    return apps;
}

std::optional<AppRemovalSystem::BundleInfo> AppRemovalSystem::bundleInfo(const std::string& bundlePath) {
    std::optional<InfoPlist> plist;
    try {
        plist = InfoPlist::read(bundlePath);
    } catch (const InfoPlistError&) {
        return std::nullopt;
    }
    if (!plist || !plist->isDictionary || !plist->bundleIdentifier || plist->bundleIdentifier->empty())
        return std::nullopt;
    std::string name;
    if (plist->bundleDisplayName) {
        name = *plist->bundleDisplayName;
    } else if (plist->bundleName) {
        name = *plist->bundleName;
    } else {
        name = baseName(bundlePath);
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    }
    return BundleInfo{*plist->bundleIdentifier, std::move(name)};
}

std::vector<RunningProcess> AppRemovalSystem::runningProcesses() {
    static constexpr std::string_view deleted = " (deleted)";
    std::vector<RunningProcess> processes;
    const RunningProcesses table;
    for (const auto& entry : table.entries()) {
        // A process whose executable cannot be read is left out.
        std::string path = entry.path;
        if (path.empty()) continue;
        // The kernel marks an executable that was removed or replaced.
        if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
        processes.push_back({baseName(path), std::move(path)});
    }
    return processes;
}

std::optional<AppSigningInfo> AppRemovalSystem::signingInfo(const std::string&) {
    return std::nullopt;
}

std::optional<AppSigningInfo> AppRemovalSystem::cachedSigningInfo(const std::string& bundlePath) {
    const auto stamp = infoPlistStamp(bundlePath);
    {
        std::lock_guard guard(signingLock());
        const auto& cache = signingCache();
        if (const auto it = cache.find(bundlePath); it != cache.end() && it->second.stamp == stamp)
            return it->second.info;
    }
    // Read without the lock, so a slow read blocks no other lookup.
    auto info = signingInfo(bundlePath);
    std::lock_guard guard(signingLock());
    signingCache()[bundlePath] = SigningEntry{stamp, info};
    return info;
}

bool AppRemovalSystem::canMove(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::access(parent.c_str(), W_OK) != 0) return false;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) return false;
    if (S_ISDIR(own.st_mode)) return ::access(path.c_str(), W_OK) == 0;
    struct stat folder {};
    if (::stat(parent.c_str(), &folder) != 0) return true;
    if ((folder.st_mode & S_ISVTX) != 0) return own.st_uid == ::getuid();
    return true;
}

std::int64_t AppRemovalSystem::diskSize(const std::string& path) {
    const BulkFileEnumerator walker({}, BulkFileEnumerator::SharedBlocks::notAsked);
    const auto ignore = [](const std::string&, const std::error_code&) {};
    const auto root = walker.entry(path, ignore);
    if (!root) return 0;
    // The walker reads links as links: a link is sized as itself.
    if (!root->isDirectory) return root->allocSize;
    std::int64_t total = 0;
    walker.enumerate(
        path, ignore, [] { return false; },
        [&](FileEnumeratorEntry&& entry) {
            if (!entry.isDirectory) total += entry.allocSize;
        });
    return total;
}

std::optional<std::string> AppRemovalSystem::readFile(const std::string& path, std::size_t limit) {
    return RegularFileReading::whole(path, limit);
}

std::optional<std::string> AppRemovalSystem::readPrefix(const std::string& path, std::size_t count) {
    return RegularFileReading::prefix(path, count);
}

}  // namespace velmora

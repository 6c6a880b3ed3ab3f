// The folder profiler: families by extension and by enclosing folder, age
// buckets by byte comparison against limit texts computed once, and the
// project roots of build output.
#include "Investigation/FolderProfiler.hpp"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstring>
#include <unordered_map>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// The family numbers are positions: they follow the order of the lists in Tables, index
// familyBytes_ and familyFiles_, and pick the entry of FileTypeFamilies::allCases in typeMix.
// Inserting a list moves every later family, so these constants, the array sizes and allCases have
// to change together.
constexpr int familyImages = 1;
constexpr int familyDiskImages = 3;
constexpr int familyCodeBuild = 4;
constexpr int familyOther = 6;
// Buckets 0 to 3 are the positions of the four limits in thresholds_. These two numbers continue
// them and fill the six slots of the added and modified arrays.
constexpr int bucketOlder = 4;
constexpr int bucketUndated = 5;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Packs up to eight bytes into one number, so a lookup hashes an integer and builds no string:
// "gz" and "GZ" both give 0x677A. A ninth byte would push the first one out, so callers check the
// length. The unsigned cast keeps a byte above 127 from filling the higher bits with ones.
std::uint64_t packed(std::string_view extension) {
    std::uint64_t key = 0;
    for (const char c : extension) key = (key << 8) | static_cast<unsigned char>(lower(c));
    return key;
}

// The name sets hold views of string literals, which live as long as the program. The two bitsets
// record which name lengths occur, so most path components are turned down without being hashed.
struct Tables {
    std::unordered_map<std::uint64_t, int> shortExtensions;
    std::unordered_map<std::string, int> longExtensions;
    std::unordered_set<std::string_view> buildNames;
    std::unordered_set<std::string_view> nonProjectBuildNames;
    std::unordered_set<std::string_view> storeNames;
    std::bitset<64> buildLengths;
    std::bitset<64> storeLengths;

    Tables() {
        const std::array<std::vector<std::string_view>, 6> families{{
            {"mp4", "mov", "m4v", "avi", "mkv", "webm", "mpg", "mpeg", "wmv", "flv", "3gp", "mts", "m2ts", "braw",
             "r3d", "mxf", "vob"},
            {"jpg", "jpeg", "png", "heic", "heif", "gif", "tif", "tiff", "bmp", "webp", "raw", "cr2", "cr3",
             "nef", "arw", "dng", "raf", "orf", "psd", "psb", "exr", "avif", "ico", "icns", "svg"},
            {"zip", "tar", "gz", "tgz", "bz2", "tbz", "xz", "txz", "7z", "rar", "zst", "lz4", "lzma", "xip",
             "pkg", "mpkg", "cpio", "sit", "sitx", "apk", "ipa", "whl", "gem", "crate", "nupkg"},
            {"dmg", "iso", "img", "sparseimage", "vmdk", "vdi", "qcow2", "vhd", "vhdx", "hdd", "ipsw", "toast",
             "cdr", "simruntime"},
            {"o",     "a",     "dylib", "so",     "swiftmodule", "swiftdoc", "swiftinterface", "swiftsourceinfo",
             "pcm",   "pch",   "class", "jar",    "war",         "js",       "mjs",            "cjs",
             "ts",    "tsx",   "jsx",   "map",    "py",          "pyc",      "pyo",            "rs",
             "rlib",  "rmeta", "d",     "swift",  "c",           "cc",       "cpp",            "h",
             "hpp",   "m",     "mm",    "go",     "java",        "kt",       "rb",             "php",
             "wasm",  "node",  "dex",   "bc",     "ll",          "pdb",      "obj",            "lib",
             "dll",   "exe",   "hmap",  "dia",    "xcarchive",   "ipch",     "tsbuildinfo"},
            {"sqlite", "sqlite3", "db", "db3", "sqlitedb", "realm", "ldb", "sst", "store", "vscdb", "mdb",
             "accdb", "ibd", "frm", "db-wal", "db-shm", "wal", "shm", "duckdb", "kdbx", "lmdb", "sqlite-wal",
             "sqlite-shm", "sqlite3-wal", "sqlite3-shm", "store-wal", "store-shm"},
        }};
        for (std::size_t family = 0; family < families.size(); ++family) {
            for (const auto extension : families[family]) {
                // The same limit of eight bytes decides in extensionFamily which map is searched;
                // the two must agree, or an entry is stored where no lookup finds it.
                // "swiftmodule", with 11 bytes, goes to the long map.
                if (extension.size() <= 8) {
                    shortExtensions.emplace(packed(extension), static_cast<int>(family));
                } else {
                    longExtensions.emplace(std::string(extension), static_cast<int>(family));
                }
            }
        }
        for (const std::string_view name :
             {"node_modules", "DerivedData", ".build", "build", "target", "Pods", ".gradle", "__pycache__", ".next",
              ".nuxt", ".turbo", ".parcel-cache", ".venv", "venv", ".tox", ".mypy_cache", ".pytest_cache", "dist"}) {
            buildNames.insert(name);
            buildLengths.set(name.size());
        }
        // A subset of buildNames. Files below these folders still count as code build, but the
        // folder holding them is not recorded as a project.
        nonProjectBuildNames = {"__pycache__", ".mypy_cache", ".pytest_cache", ".parcel-cache"};
        for (const std::string_view name :
             {"site-packages", "dist-packages", ".nvm", ".npm", ".cargo", ".rustup", ".pyenv", "pnpm", ".gem",
              "gems", ".m2", ".gradle", "Caches", ".cache", "homebrew", "Cellar", ".bun", ".deno", ".volta",
              ".yarn", "mod"}) {
            storeNames.insert(name);
            storeLengths.set(name.size());
        }
    }
};

// Built on the first call and constant afterwards; the language makes the initialisation of a
// local static happen once even with several threads.
const Tables& tables() {
    static const Tables instance;
    return instance;
}

// Takes the text after the last dot, so "a.tar.gz" is looked up as "gz". The search stops before
// index 0: a leading dot marks a hidden file, and ".zip" has no extension here. The length check
// comes first because size() - 1 would wrap round for an empty name.
int extensionFamily(std::string_view name) {
    if (name.size() < 2) return familyOther;
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = name.size() - 1; i >= 1; --i) {
        if (name[i] == '.') {
            dot = i;
            break;
        }
    }
    if (dot == std::string_view::npos || dot == name.size() - 1) return familyOther;
    const std::string_view extension = name.substr(dot + 1);
    const auto& t = tables();
    if (extension.size() <= 8) {
        const auto it = t.shortExtensions.find(packed(extension));
        if (it == t.shortExtensions.end()) return familyOther;
        // The image family is the one that needs a second look, since "raw" is in its list; other
        // families are final here.
        if (it->second != familyImages) return it->second;
        // The container engine's disk image is a "raw" file named Docker.raw.
        if (extension.size() == 3 && lower(extension[0]) == 'r' && lower(extension[1]) == 'a' &&
            lower(extension[2]) == 'w' && name.size() >= 6) {
            // This is a prefix test, so "docker-old.raw" counts as a disk image as well. The
            // length check above keeps the loop over six bytes inside the name.
            static constexpr std::string_view docker = "docker";
            bool isDocker = true;
            for (std::size_t i = 0; i < docker.size(); ++i) isDocker = isDocker && lower(name[i]) == docker[i];
            if (isDocker) return familyDiskImages;
        }
        return familyImages;
    }
    // The longest table entry has 15 bytes, so anything over 16 cannot match and needs no folded
    // copy. A longer extension added to the table would need this limit raised.
    if (extension.size() <= 16) {
        // Every long extension of the table is ASCII, so folding ASCII letters
        // finds exactly what a full lower-casing would.
        std::string folded(extension);
        for (auto& c : folded) c = lower(c);
        const auto it = t.longExtensions.find(folded);
        return it == t.longExtensions.end() ? familyOther : it->second;
    }
    return familyOther;
}

// The first eight bytes of a text as one number that orders as the bytes do
// (unsigned, the first most significant).
std::uint64_t leadingKey(std::string_view text) {
    // Reads eight bytes without checking, so the text must have at least that many. memcpy allows
    // any alignment, and the swap puts the first byte on top on a little-endian machine.
    std::uint64_t key = 0;
    std::memcpy(&key, text.data(), sizeof key);
    return __builtin_bswap64(key);
}

}  // namespace

// The limits lie 7, 30, 182 and 365 days before now, newest first, which is the order bucket()
// relies on. They are written by the codec of the stored dates because they are compared with
// those texts byte by byte, without parsing a date per file.
FolderProfiler::FolderProfiler(Date now) {
    using std::chrono::seconds;
    thresholds_ = {StoredDateCodec::text(now - seconds(604'800)), StoredDateCodec::text(now - seconds(2'592'000)),
                   StoredDateCodec::text(now - seconds(15'724'800)),
                   StoredDateCodec::text(now - seconds(31'536'000))};
    for (std::size_t i = 0; i < thresholds_.size(); ++i) thresholdKeys_[i] = leadingKey(thresholds_[i]);
    sentinel_ = StoredDateCodec::distantPastText();
    // Room for usual path lengths up front, so assigning a new parent or project rarely allocates
    // while rows stream in.
    lastParent_.reserve(1024);
    lastProject_.reserve(1024);
}

// Most texts differ from a threshold within the year and month: the leading
// bytes decide, and only a text that shares them is compared whole.
int FolderProfiler::bucket(std::string_view text) const {
    // A text under eight bytes must not reach leadingKey, which would read past its end; it is
    // compared whole instead.
    const bool keyed = text.size() >= sizeof(std::uint64_t);
    const std::uint64_t key = keyed ? leadingKey(text) : 0;
    for (std::size_t i = 0; i < thresholds_.size(); ++i) {
        // The first limit at or before the text wins. A file 40 days old lies before the 7 and 30
        // day limits but after the 182 day one, so it lands in bucket 2. A text equal to a limit
        // belongs to the younger bucket, and a date in the future falls into bucket 0.
        if (keyed && thresholdKeys_[i] != key) {
            if (thresholdKeys_[i] < key) return static_cast<int>(i);
            continue;
        }
        if (std::string_view(thresholds_[i]) <= text) return static_cast<int>(i);
    }
    return bucketOlder;
}

// Each file adds to one family, one added bucket and one modified bucket, so the sums of all three
// tables equal bytes_. An empty path is still counted, as family other.
void FolderProfiler::add(std::string_view path, std::int64_t bytes, std::optional<std::string_view> added,
                         std::optional<std::string_view> modified) {
    fileCount_ += 1;
    bytes_ += bytes;
    int family = familyOther;
    if (!path.empty()) {
        std::size_t slash = std::string_view::npos;
        // Stops before index 0, so "/a.txt" has an empty parent and the name "a.txt", while
        // "/a/b.txt" splits into "/a" and "b.txt".
        for (std::size_t i = path.size() - 1; i >= 1; --i) {
            if (path[i] == '/') {
                slash = i;
                break;
            }
        }
        const std::string_view parent = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        const std::string_view name = slash == std::string_view::npos ? path.substr(1) : path.substr(slash + 1);
        // Files of one folder arriving in a row share one evaluation of their parent. The parent
        // is stored before evaluateParent runs, because that method reads lastParent_.
        if (!hasParent_ || parent != std::string_view(lastParent_)) {
            lastParent_.assign(parent);
            hasParent_ = true;
            parentFamily_ = evaluateParent();
        }
        // The folder outranks the extension: "/p/node_modules/x/logo.png" counts as code build,
        // not as an image. A negative parentFamily_ leaves the choice to the extension.
        family = parentFamily_ >= 0 ? parentFamily_ : extensionFamily(name);
    }
    familyBytes_[family] += bytes;
    familyFiles_[family] += 1;

    // Both dates are undated when missing or empty. A modified date at or before the distant past
    // text is a placeholder too, and without this test it would count as older than a year.
    const int addedBucket = !added || added->empty() ? bucketUndated : bucket(*added);
    const int modifiedBucket =
        !modified || modified->empty() || *modified <= std::string_view(sentinel_) ? bucketUndated : bucket(*modified);
    addedBytes_[addedBucket] += bytes;
    addedFiles_[addedBucket] += 1;
    modifiedBytes_[modifiedBucket] += bytes;
    modifiedFiles_[modifiedBucket] += 1;
}

// Walks the folders from the root down and returns at the first that decides the family, or -1 if
// none does. On the way it records the project a build folder belongs to.
int FolderProfiler::evaluateParent() {
    const std::string_view parent(lastParent_);
    if (parent.empty()) return -1;
    static constexpr std::string_view sparseBundle = ".sparsebundle";
    const auto& t = tables();
    bool underStore = false;
    std::size_t i = 0;
    while (true) {
        while (i < parent.size() && parent[i] == '/') ++i;
        if (i >= parent.size()) return -1;
        const std::size_t start = i;
        while (i < parent.size() && parent[i] != '/') ++i;
        const std::string_view component = parent.substr(start, i - start);
        if (component.size() >= sparseBundle.size() && component.ends_with(sparseBundle)) return familyDiskImages;
        // Build output below a package store belongs to an installed package, so it records no
        // project. The test against 64 keeps the bitset index in range. ".gradle" is in both name
        // sets, and because this check runs first it records no project either.
        if (component.size() < 64 && t.storeLengths.test(component.size()) && t.storeNames.contains(component)) {
            underStore = true;
        }
        if (component.size() < 64 && t.buildLengths.test(component.size()) && t.buildNames.contains(component)) {
            if (!underStore && !t.nonProjectBuildNames.contains(component)) {
                if (component == "DerivedData") {
                    // The project is the folder that follows DerivedData.
                    std::size_t end = i;
                    std::size_t next = i;
                    while (next < parent.size() && parent[next] == '/') ++next;
                    // For "/u/DerivedData/App/Build" the root becomes "/u/DerivedData/App". If
                    // nothing follows, DerivedData itself is the root.
                    if (next < parent.size()) {
                        end = next;
                        while (end < parent.size() && parent[end] != '/') ++end;
                    }
                    recordProject(parent.substr(0, end));
                } else {
                    // Drops the slash before the build folder: "/u/app/node_modules/x" gives
                    // "/u/app". As the outermost build folder ends the walk, nested node_modules
                    // do not add further projects. The test on start prevents a wrap below zero.
                    recordProject(start > 0 ? parent.substr(0, start - 1) : std::string_view());
                }
            }
            return familyCodeBuild;
        }
    }
}

void FolderProfiler::recordProject(std::string_view root) {
    // Neighbouring folders mostly share a project, and this comparison spares them building a
    // string for the set.
    if (hasLastProject_ && root == std::string_view(lastProject_)) return;
    lastProject_.assign(root);
    hasLastProject_ = true;
    // Bounds the memory; from here on projectCount() stays at maxProjects.
    if (projects_.size() >= maxProjects) return;
    // Project roots are only counted; invalid bytes stay as they are, which
    // keeps distinct roots distinct.
    projects_.emplace(root);
}

std::vector<TypeMixSlice> FolderProfiler::typeMix() const {
    std::vector<TypeMixSlice> slices;
    for (std::size_t i = 0; i < FileTypeFamilies::allCases.size(); ++i) {
        // A family holding just empty files still gets a slice.
        if (familyBytes_[i] >= 1 || familyFiles_[i] >= 1) {
            slices.push_back({FileTypeFamilies::allCases[i], familyBytes_[i], familyFiles_[i]});
        }
    }
    // The sort must be stable, so families with equal bytes keep the order of allCases.
    std::stable_sort(slices.begin(), slices.end(),
                     [](const TypeMixSlice& a, const TypeMixSlice& b) { return a.bytes > b.bytes; });
    return slices;
}

AgeProfile FolderProfiler::ageProfile(FileDateField field) const {
    const auto& bytes = field == FileDateField::added ? addedBytes_ : modifiedBytes_;
    const auto& files = field == FileDateField::added ? addedFiles_ : modifiedFiles_;
    std::vector<AgeSlice> slices;
    // Unlike typeMix, this keeps empty buckets, so the profile has a slice for each entry of
    // allCases, whose order must match the bucket numbers.
    for (std::size_t i = 0; i < AgeBuckets::allCases.size(); ++i) {
        slices.push_back({AgeBuckets::allCases[i], bytes[i], files[i]});
    }
    return AgeProfile(field, slices);
}

}  // namespace velmora

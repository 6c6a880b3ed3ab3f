/*
 * Builds folder trees on disk for scan tests and gathers the facts to check a scan against. The
 * mixed tree is laid down folders first, then files, then the links and special entries that
 * depend on them. The facts come from two runs of find, one for the names and one for inodes and
 * blocks, so the expected values owe nothing to the scanner. Failed system calls, and a find that
 * exits with an error, throw instead of leaving a partial tree or count to be compared.
 */
#include "ScanTreeFixture.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "TestSupport.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

void mustWrite(const fs::path& path, const std::string& contents) {
    writeFile(path, contents);
}

// Binding a Unix socket to a path is what creates its file. Closing the descriptor does not unlink
// it.
void makeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The comparison is >= because the copy below includes the terminating NUL: with a 108-byte
    // sun_path, the longest path accepted is 107 bytes.
    if (text.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    close(fd);  // the socket file stays
}

// Writes one 4096-byte block and then extends the file to 64 MiB without writing the rest. Its
// size is 67,108,864 bytes while, on a file system that supports holes, far fewer are allocated,
// so mixing up the two sizes shows.
void makeSparse(const fs::path& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create sparse file");
    const std::string block(4096, 'x');
    if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        ftruncate(fd, 64LL * 1024 * 1024) != 0) {
        close(fd);
        throw std::runtime_error("cannot write sparse file");
    }
    close(fd);
}

}  // namespace

void buildMixedTree(const fs::path& root, int bigFolderFiles) {
    fs::create_directories(root / "nested/a/b/c");
    fs::create_directories(root / "docs");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "special");
    mustWrite(root / "nested/a/b/c/deep.txt", std::string(10000, 'd'));
    mustWrite(root / "nested/a/one.txt", "one");
    mustWrite(root / "docs/report.txt", std::string(5000, 'r'));
    mustWrite(root / ".hidden", "hidden");
    mustWrite(root / "top.txt", std::string(3000, 't'));

    // One file with three names in three folders, one of them the root.
    mustWrite(root / MixedTreeNames::hardLinkA, std::string(20000, 'h'));
    // Both target folders and the first name must exist by now. All three names share one inode,
    // so its blocks must be counted once.
    fs::create_hard_link(root / MixedTreeNames::hardLinkA, root / MixedTreeNames::hardLinkB);
    fs::create_hard_link(root / MixedTreeNames::hardLinkA, root / MixedTreeNames::hardLinkC);

    // Targets are stored as given and resolved from the link's own folder, so "report.txt" means
    // docs/report.txt. Creating a link does not check its target, which lets the dangling one
    // succeed.
    fs::create_symlink("report.txt", root / "docs/link-to-file");
    fs::create_symlink("../nested", root / "docs/link-to-folder");
    fs::create_symlink("/nonexistent/target", root / "docs/dangling");

    if (mkfifo((root / "special/fifo").c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    makeSocket(root / "special/sock");
    makeSparse(root / MixedTreeNames::sparseFile);

    // Names a careless walker gets wrong.
    mustWrite(root / "special/with blank.txt", "blank");
    mustWrite(root / "special/line\nfeed.txt", "feed");
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // "f" of "folder" would become part of the escape.
    const fs::path badFolder = root /
                               "special/bad\xff"
                               "folder";
    fs::create_directories(badFolder);
    mustWrite(badFolder / "inside.txt", "inside");
    mustWrite(root /
                  "special/bad\xfe"
                  "name.txt",
              "bad");

    const fs::path many = root / MixedTreeNames::bigFolder;
    fs::create_directories(many);
    for (int i = 0; i < bigFolderFiles; ++i) {
        const fs::path file = many / ("f" + std::to_string(i));
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create many/ files");
        // Every hundredth file gets one byte and the others stay empty: of 20,000 files, 200 hold
        // data.
        if (i % 100 == 0 && write(fd, "x", 1) != 1) {
            close(fd);
            throw std::runtime_error("write failed");
        }
        close(fd);
    }
    placeWrittenData();  // its sizes are compared with find's
}

// Names are read NUL-separated, since a name may contain a line feed. The second run prints
// numbers alone, so splitting it on white space is enough.
FindFacts findFacts(const fs::path& root) {
    FindFacts facts;
    const auto all = runProgram("/usr/bin/find", {root.string(), "-mindepth", "1", "-print0"});
    if (all.exitCode != 0) throw std::runtime_error("find failed: " + all.err);
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.out.size(); ++i) {
        if (all.out[i] == '\0') {
            facts.paths.insert(all.out.substr(start, i - start));
            start = i + 1;
        }
    }
    const auto sizes = runProgram("/usr/bin/find",
                                  {root.string(), "-mindepth", "1", "!", "-type", "d", "-printf", "%i %b\n"});
    if (sizes.exitCode != 0) throw std::runtime_error("find failed: " + sizes.err);
    std::map<std::string, std::int64_t> blocksByInode;
    std::istringstream lines(sizes.out);
    std::string inode;
    std::int64_t blocks = 0;
    while (lines >> inode >> blocks) {
        ++facts.nonFolderEntries;
        // Further names of an inode overwrite the same entry. Three names of one file add 3 to
        // nonFolderEntries but 1 to the map, so expectedRecords() subtracts 2. Inode numbers are
        // unique within one file system, so the tree must not span several.
        blocksByInode[inode] = blocks;
    }
    facts.uniqueNonFolderInodes = static_cast<long long>(blocksByInode.size());
    // find's %b counts 512-byte blocks, whatever the block size of the file system.
    for (const auto& [_, b] : blocksByInode) facts.allocatedBytes += b * 512;
    return facts;
}

std::string buildLockedTree(const std::filesystem::path& dir, const std::string& locked) {
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::all);
    const std::string root = fs::canonical(dir).string() + "/tree";
    writeFile(root + "/open/a.txt", "a");
    writeFile(root + "/" + locked + "/secret.txt", "s");
    fs::create_directories(dir / "db");
    // Modes are set explicitly after creation because the umask may have removed bits from the new
    // entries.
    for (const auto& p : {fs::path(root), fs::path(root) / "open", dir / "db"}) fs::permissions(p, fs::perms::all);
    fs::permissions(root + "/open/a.txt", fs::perms::owner_all | fs::perms::others_read);
    // Closed last, once the file inside exists. Mode 0700 denies listing and entry to other
    // unprivileged users.
    fs::permissions(root + "/" + locked, fs::perms::owner_all);
    return root;
}

}  // namespace velmora::test

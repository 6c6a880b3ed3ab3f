// Applying reviewed configuration edits on real files: refusals when the file
// changed after the review, links kept and their destinations backed up,
// new files and folders, link chains, permission bits kept from the first
// byte on (checked with strace), and an unreadable file left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Agents/ConfigEdit.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Agents/MCPConfigError.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The tests work through the system implementation, so links, modes and failures are those of the
// real file system.
const ConfigFileSystem& writerFiles() { return ConfigFileSystem::system(); }

// Plays the review step: it records the resolved target and the bytes as they are now, next to the
// proposed text. Whatever a test does to the file between this call and apply counts as a change
// after the review.
ConfigEdit reviewed(const fs::path& url, const std::string& after) {
    const auto snapshot = ConfigFileWriter::snapshot(url, writerFiles());
    return ConfigEdit{url, snapshot.target, snapshot.data, after};
}

// stat follows links, so this is the mode of the destination. The mask 07777 drops the file type
// and keeps the permission and special bits, so 0100640 becomes 0640.
unsigned writtenMode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Gives the kind of refusal, or nullopt when the edit was applied. Other exceptions, such as file
// system errors, are not caught and fail the test.
std::optional<MCPConfigError::Kind> applyError(const ConfigEdit& edit) {
    try {
        ConfigFileWriter::apply(edit, writerFiles());
    } catch (const MCPConfigError& e) {
        return e.kind();
    }
    return std::nullopt;
}

TEST(ConfigFileWriter, AnEditedFileGetsItsNewBytesAndOneBackupOfTheOld) {
    TempDir dir;
    const auto file = dir / "mcp.json";
    writeFile(file, "old\n");
    // The edit holds "old\n" as the bytes to expect, which is what makes it usable once: after the
    // first apply the file holds "new\n" and no longer matches.
    const auto edit = reviewed(file, "new\n");
    EXPECT_EQ(edit.backupURL(), dir / "mcp.json.velmora-backup");
    ConfigFileWriter::apply(edit, writerFiles());
    EXPECT_EQ(readFile(file), "new\n");
    EXPECT_EQ(readFile(edit.backupURL()), "old\n");
    // Applying the same edit again finds the file changed.
    EXPECT_EQ(applyError(edit), MCPConfigError::Kind::changedSinceReview);
    // The refusal must come before the backup step, or the backup would now hold "new\n" and the
    // user's earlier text would be lost.
    EXPECT_EQ(readFile(edit.backupURL()), "old\n");
}

TEST(ConfigFileWriter, ChangesAfterTheReviewAreRefusedAndNothingIsWritten) {
    TempDir dir;
    struct Case {
        std::optional<std::string> reviewed;
        std::optional<std::string> now;
    };
    // The file is edited, appears where there was none, and vanishes. nullopt stands for no file,
    // which the writer must tell apart from a file with other content.
    const Case cases[] = {{"a", "b"}, {std::nullopt, "b"}, {"a", std::nullopt}};
    int n = 0;
    for (const auto& c : cases) {
        // A fresh name for each round keeps a file or backup of one case from affecting the next.
        const auto file = dir / ("f" + std::to_string(n++));
        if (c.reviewed) writeFile(file, *c.reviewed);
        const auto edit = reviewed(file, "after");
        // remove does not throw when the file is missing, which the second case relies on.
        fs::remove(file);
        if (c.now) writeFile(file, *c.now);
        try {
            ConfigFileWriter::apply(edit, writerFiles());
            ADD_FAILURE() << file;
        } catch (const MCPConfigError& e) {
            EXPECT_EQ(e.kind(), MCPConfigError::Kind::changedSinceReview);
            EXPECT_EQ(std::string(e.what()), file.string() + " changed after you reviewed it. Review again.");
        }
        // A refused edit must not bring a deleted file back, nor delete one that appeared. The
        // later checks rule out a changed file and a stray backup.
        EXPECT_EQ(fs::exists(file), c.now.has_value());
        if (c.now) {
            EXPECT_EQ(readFile(file), *c.now);
        }
        EXPECT_FALSE(fs::exists(edit.backupURL()));
    }
}

TEST(ConfigFileWriter, ALinkedFileKeepsItsLinkAndItsDestinationIsReplacedAndBackedUp) {
    TempDir dir;
    writeFile(dir / "real" / "config.toml", "old\n");
    fs::create_directories(dir / "home");
    // The link is relative, so it has to be resolved against its own folder, home, and not the
    // working directory. The expected target is the tidy path real/config.toml, without home/.. in
    // it.
    fs::create_symlink("../real/config.toml", dir / "home" / "config.toml");
    const auto edit = reviewed(dir / "home" / "config.toml", "new\n");
    EXPECT_EQ(edit.targetURL, dir / "real" / "config.toml");
    ConfigFileWriter::apply(edit, writerFiles());
    EXPECT_TRUE(fs::is_symlink(dir / "home" / "config.toml"));
    EXPECT_EQ(readFile(dir / "real" / "config.toml"), "new\n");
    EXPECT_EQ(readFile(dir / "real" / "config.toml.velmora-backup"), "old\n");
    // symlink_status looks at the name itself, so even a dangling link left beside the
    // configuration link would be found. The backup belongs next to the destination.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "home" / "config.toml.velmora-backup")));

    // A link pointed elsewhere after the review is a change.
    writeFile(dir / "other", "old\n");
    const auto second = reviewed(dir / "home" / "config.toml", "again\n");
    // create_symlink fails on an existing name, so the old link goes first. remove deletes the
    // link and leaves its destination in place.
    fs::remove(dir / "home" / "config.toml");
    fs::create_symlink(dir / "other", dir / "home" / "config.toml");
    EXPECT_EQ(applyError(second), MCPConfigError::Kind::changedSinceReview);
}

TEST(ConfigFileWriter, ANewFileInAMissingFolderGetsItsFolderNoBackupAndMode0600) {
    TempDir dir;
    const auto file = dir / "a" / "b" / "mcp.json";
    const auto edit = reviewed(file, "{}\n");
    // A missing file is recorded as nullopt and not as empty text, so apply can notice a file
    // created in the meantime.
    EXPECT_EQ(edit.before, std::nullopt);
    ConfigFileWriter::apply(edit, writerFiles());
    EXPECT_EQ(readFile(file), "{}\n");
    // Without an old file there are no bits to keep, so the new one is private to its owner.
    EXPECT_EQ(writtenMode(file), 0600u);
    EXPECT_FALSE(fs::exists(edit.backupURL()));
}

TEST(ConfigFileWriter, ThirtyOneLinksResolveThirtyTwoOrALoopDoNot) {
    TempDir dir;
    writeFile(dir / "target", "x");
    // Each new link points to the one before and the last is returned, so following it takes
    // exactly the given number of steps: for 31, ok30 leads through ok0 to target. The prefix
    // keeps the two chains' names apart.
    auto chain = [&](int links, const std::string& prefix) {
        fs::path next = dir / "target";
        for (int i = 0; i < links; ++i) {
            const auto link = dir / (prefix + std::to_string(i));
            fs::create_symlink(next, link);
            next = link;
        }
        return next;
    };
    const auto ok = chain(31, "ok");
    EXPECT_EQ(ConfigFileWriter::resolvedTarget(ok, writerFiles()), dir / "target");
    // The longest accepted chain must also work for a whole edit, with the bytes landing in target
    // and not in a link.
    ConfigFileWriter::apply(reviewed(ok, "y"), writerFiles());
    EXPECT_EQ(readFile(dir / "target"), "y");

    const auto tooLong = chain(32, "long");
    EXPECT_EQ(ConfigFileWriter::resolvedTarget(tooLong, writerFiles()), std::nullopt);
    fs::create_symlink(dir / "loopB", dir / "loopA");
    fs::create_symlink(dir / "loopA", dir / "loopB");
    for (const auto& start : {tooLong, dir / "loopA"}) {
        // Built by hand because these paths have no resolved target to record. This checks that
        // apply resolves the path itself and refuses.
        const ConfigEdit edit{start, start, std::nullopt, "z"};
        EXPECT_EQ(applyError(edit), MCPConfigError::Kind::unexpectedShape) << start;
    }
    // Still "y" from the successful edit, so the refused chain of 32, which also ends at target,
    // wrote no "z" there.
    EXPECT_EQ(readFile(dir / "target"), "y");
}

// The child side of the permission tests: applies one edit of the file
// named in the environment and prints what happened.
constexpr const char* kChildFile = "VELMORA_CONFIG_WRITER_CHILD_FILE";

TEST(ConfigFileWriterChild, AppliesOneEdit) {
    const char* file = std::getenv(kChildFile);
    // In a normal run of the suite the variable is unset and this test skips. The parent tests set
    // it and select this test by its filter.
    if (file == nullptr) GTEST_SKIP() << "runs only as the child of another test";
    ::umask(0);
    std::string outcome;
    try {
        // The snapshot is inside the try because an unreadable file fails here, before apply. The
        // caught message becomes the outcome that the parent examines.
        const auto snapshot = ConfigFileWriter::snapshot(file, writerFiles());
        ConfigFileWriter::apply(ConfigEdit{file, snapshot.target, snapshot.data, "secret: new\n"}, writerFiles());
        outcome = "applied";
    } catch (const std::exception& e) {
        outcome = e.what();
    }
    // The prefix lets the parent pick this line out of the test framework's own output.
    std::printf("OUTCOME:%s\n", outcome.c_str());
}

// Cuts out the text between the marker, 8 characters long, and the end of its line:
// "OUTCOME:applied\n" has its line feed at 15, so 15 - 8 = 7 characters remain. Without a marker
// all output is returned, so the failed comparison shows why the child did not report.
std::string childOutcome(const test::ProgramResult& result) {
    const auto at = result.out.find("OUTCOME:");
    if (at == std::string::npos) return "no outcome: " + result.out + result.err;
    const auto end = result.out.find('\n', at);
    return result.out.substr(at + 8, end - at - 8);
}

// The link is read here, in the test process, to get the real path of this binary. Handed on
// unread, /proc/self/exe would mean strace or setpriv when they start the child.
std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

TEST(ConfigFileWriter, A0600FileAndItsBackupAreCreated0600BeforeTheirFirstByteUnderUmask000) {
    TempDir dir;
    const auto file = dir / "config.toml";
    writeFile(file, "secret: old\n");
    fs::permissions(file, fs::perms(0600));
    const auto trace = dir / "trace";
    // Tracing needs a separate process, with -f to follow its threads and children. Leak detection
    // is turned off because LeakSanitizer does not work under ptrace, which strace uses.
    const auto result = test::runProgram(
        "strace", {"-f", "-o", trace.string(), "-e", "trace=openat,write", self(),
                   "--gtest_filter=ConfigFileWriterChild.AppliesOneEdit"},
        {std::string(kChildFile) + "=" + file.string(), "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(childOutcome(result), "applied") << result.err;
    EXPECT_EQ(readFile(file), "secret: new\n");
    EXPECT_EQ(readFile(dir / "config.toml.velmora-backup"), "secret: old\n");
    EXPECT_EQ(writtenMode(file), 0600u);
    EXPECT_EQ(writtenMode(dir / "config.toml.velmora-backup"), 0600u);

    // Each temporary file is opened O_EXCL with mode 0600, and that open comes
    // before the first write of its contents.
    const auto traced = test::lines(readFile(trace));
    int creations = 0;
    for (std::size_t i = 0; i < traced.size(); ++i) {
        const auto& line = traced[i];
        // Temporary names start with a dot and the target's name, so this pattern matches the one
        // for the file and the one for its backup, but not opens of config.toml itself.
        if (line.find(dir.path().string() + "/.config.toml") == std::string::npos) continue;
        if (line.find("O_CREAT") == std::string::npos) continue;
        ++creations;
        EXPECT_NE(line.find("O_EXCL"), std::string::npos) << line;
        EXPECT_NE(line.find(", 0600)"), std::string::npos) << line;
        const auto eq = line.rfind("= ");
        ASSERT_NE(eq, std::string::npos) << line;
        // The descriptor is the call's result, the text after the last "= ". A line ending in "=
        // 7" gives "7", and the search below then looks for write(7, followed by the secret text.
        // The comma keeps 7 from matching 70.
        const std::string fd = line.substr(eq + 2);
        bool writtenAfter = false;
        // Starting at the line after the open is what proves the order. Old and new contents both
        // begin with "secret", so one search serves both files.
        for (std::size_t k = i + 1; k < traced.size(); ++k) {
            if (traced[k].find("write(" + fd + ", \"secret") != std::string::npos) writtenAfter = true;
        }
        EXPECT_TRUE(writtenAfter) << line;
    }
    // One creation for the backup and one for the new contents. The count also fails the test if
    // the filter above matches nothing, when the checks in the loop would pass without running.
    EXPECT_EQ(creations, 2);
}

TEST(ConfigFileWriter, KeptBitsCarryOverToBackupAndFile) {
    TempDir dir;
    const auto file = dir / "settings.json";
    writeFile(file, "{}\n");
    // 0640 differs from the 0600 given to new files, so finding it afterwards shows that the bits
    // came from the old file.
    fs::permissions(file, fs::perms(0640));
    ConfigFileWriter::apply(reviewed(file, "{ }\n"), writerFiles());
    EXPECT_EQ(writtenMode(file), 0640u);
    EXPECT_EQ(writtenMode(dir / "settings.json.velmora-backup"), 0640u);
}

TEST(ConfigFileWriter, AFileThatCannotBeReadIsRefusedAndUntouched) {
    TempDir dir;
    // The child runs as another user and could create files in this folder, so the refusal must
    // come from the file's own mode and not from the folder's.
    fs::permissions(dir.path(), fs::perms(0777));
    const auto file = dir / "config.toml";
    writeFile(file, "secret: old\n");
    fs::permissions(file, fs::perms(0));
    // Gives the file to the child's user. Mode 0 denies reading even to the owner, as long as that
    // owner is not root. Changing the owner needs root, so the test expects to run as root.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    // setpriv drops to user and group 65534 without extra groups, because root would read the file
    // whatever its mode.
    const auto result =
        test::runProgram("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", self(),
                                     "--gtest_filter=ConfigFileWriterChild.AppliesOneEdit"},
                         {std::string(kChildFile) + "=" + file.string(), "ASAN_OPTIONS=detect_leaks=0"});
    const auto outcome = childOutcome(result);
    EXPECT_NE(outcome.find("Permission denied"), std::string::npos) << outcome << result.err;
    fs::permissions(file, fs::perms(0600));
    EXPECT_EQ(readFile(file), "secret: old\n");
    EXPECT_EQ(writtenMode(file), 0600u);
    EXPECT_FALSE(fs::exists(dir / "config.toml.velmora-backup"));
    // The configuration file must be the single entry left, which also rules out a forgotten
    // temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ConfigFileWriter, ApplyCountsAFileThatBecameUnreadableAsChanged) {
    // Root reads everything, so a folder stands in for the unreadable file.
    TempDir dir;
    const auto file = dir / "mcp.json";
    writeFile(file, "{}");
    const auto edit = reviewed(file, "{ }");
    // The path still exists but reading it as a file fails, even for root. At this stage such a
    // failure counts as a change since the review, whereas in the snapshot it surfaces with the
    // system's message.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(applyError(edit), MCPConfigError::Kind::changedSinceReview);
    // The folder must still be there, so the refusal came before anything was put in its place.
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
}  // namespace velmora

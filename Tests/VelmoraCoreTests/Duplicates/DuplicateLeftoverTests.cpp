/*
 * Checks how a hidden leftover such as .velmora-clone-0badf00d-y is judged against whatever sits
 * at its plain name y in the same folder, and which plan item that verdict leads to. Most checks
 * put real files in a temporary folder but hand the inspection a facts reader with fixed sizes,
 * link count and sharing flag, so the verdicts do not hinge on the file system being able to
 * clone. The plan items are checked on leftovers built by hand, without touching the disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "Duplicates/DuplicateLeftover.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

using Kind = DuplicateLeftover::Kind;

// The real facts, with "shares all blocks" set for the named paths and the
// sizes the test gives.
DuplicateLeftover::ReadFacts facts(std::set<std::string> sharing, std::int64_t privateSize = 4096,
                                   std::int64_t links = 1) {
    // Captured by copy, because the closure is called after this function's parameters are gone.
    return [sharing, privateSize, links](const std::string& path) -> std::optional<FileCloneFacts> {
        auto real = APFSCloneDetector().factsAtPath(path);
        if (!real) return std::nullopt;
        if (real->isRegularFile && path.find(".velmora-") != std::string::npos) {
            real->linkCount = links;
            // Above the default private size of 4096, which therefore comes through unchanged, and
            // below the 1 << 20 that one check passes.
            real->allocSize = 8192;
            real->privateSize = privateSize;
        }
        // Assigned, not merged: a path outside the set reads as not sharing, whatever the file
        // system reported.
        real->extFlags = sharing.contains(path) ? FileCloneFacts::kSharesAllBlocks : 0;
        return real;
    };
}

}  // namespace

TEST(DuplicateLeftover, KindsAndRepairs) {
    TempDir dir;
    const std::string folder = dir.path().string();
    const std::string hidden = folder + "/.velmora-clone-0badf00d-y";
    const std::string real = folder + "/y";
    struct Case {
        const char* what;
        std::optional<std::string> target;  // contents at the plain name; none: nothing there
        std::set<std::string> sharing;
        Kind kind;
    };
    // "sane bytes" is as long as "same bytes" (10), so only comparing contents tells them apart;
    // "same bytes!" already differs in length (11).
    const Case cases[] = {
        {"nothing at the plain name", std::nullopt, {}, Kind::orphan},
        {"the plain name is the clone", "same bytes", {real}, Kind::original},
        {"the leftover is the clone", "same bytes", {hidden}, Kind::strayClone},
        {"neither shares", "same bytes", {}, Kind::unknown},
        {"both share", "same bytes", {real, hidden}, Kind::unknown},
        {"other bytes", "sane bytes", {real}, Kind::unknown},
        {"other size", "same bytes!", {real}, Kind::unknown},
    };
    for (const auto& c : cases) {
        // Without this, the plain file of the previous row would survive into a row that wants
        // none there.
        fs::remove(real);
        test::writeFile(hidden, "same bytes");
        if (c.target) test::writeFile(real, *c.target);
        const auto leftover = DuplicateLeftover::inspect(hidden, facts(c.sharing));
        ASSERT_TRUE(leftover) << c.what;
        EXPECT_EQ(leftover->kind, c.kind) << c.what;
        EXPECT_EQ(leftover->realPath, real);
        EXPECT_EQ(leftover->name(), "y");
        EXPECT_EQ(leftover->bytes, 4096);
        EXPECT_EQ(leftover->putsBack(), c.kind == Kind::original || c.kind == Kind::orphan) << c.what;
    }
    fs::remove(real);
    fs::create_directory(real);
    // A folder at the plain name still occupies it, so the leftover is not an orphan and must not
    // be put back.
    EXPECT_EQ(DuplicateLeftover::inspect(hidden, facts({}))->kind, Kind::unknown);
    // The private size is capped at the allocated size.
    EXPECT_EQ(DuplicateLeftover::inspect(hidden, facts({}, 1 << 20))->bytes, 8192);
}

TEST(DuplicateLeftover, WhatIsNoLeftover) {
    TempDir dir;
    const std::string folder = dir.path().string();
    test::writeFile(folder + "/.velmora-clone-0badf00d-y", "x");
    test::writeFile(folder + "/.velmora-clone-0badf0-y", "x");
    test::writeFile(folder + "/.velmora-clone-0badf00d-", "x");
    fs::create_symlink(folder + "/y", folder + "/.velmora-clone-0badf00e-y");
    fs::create_directory(folder + "/.velmora-restore-0badf00d-z");
    test::writeFile(folder + "/.velmora-clone-0badf00f-w", "x");
    // Changing a file's owner needs privilege; without it the test ends here.
    ASSERT_EQ(::chown((folder + "/.velmora-clone-0badf00f-w").c_str(), 65534, 65534), 0);

    EXPECT_TRUE(DuplicateLeftover::inspect(folder + "/.velmora-clone-0badf00d-y", facts({})));
    // The file accepted just above is refused once its link count is 2.
    EXPECT_FALSE(DuplicateLeftover::inspect(folder + "/.velmora-clone-0badf00d-y", facts({}, 4096, 2)));
    // In order: six digits instead of eight, an empty plain name, a symbolic link, a folder,
    // another owner's file, and a path where nothing exists.
    for (const char* name : {".velmora-clone-0badf0-y", ".velmora-clone-0badf00d-", ".velmora-clone-0badf00e-y",
                             ".velmora-restore-0badf00d-z", ".velmora-clone-0badf00f-w", ".velmora-clone-0badf00d-q"}) {
        EXPECT_FALSE(DuplicateLeftover::inspect(folder + "/" + name, facts({}))) << name;
    }
    // With the live facts as well.
    EXPECT_EQ(DuplicateLeftover::inspect(folder + "/.velmora-clone-0badf00d-y")->kind, Kind::orphan);
}

TEST(DuplicateLeftover, RepairItems) {
    struct Case {
        Kind kind;
        std::int64_t size;
        CleanCommand command;
        const char* label;
    };
    // Each leftover holds 777 bytes, but putting one back frees nothing, so those items report 0;
    // removal reports the full 777.
    const Case cases[] = {
        {Kind::original, 0, CleanCommand::duplicate("/d/y", DuplicateMode::restore), "Put back y"},
        {Kind::orphan, 0, CleanCommand::duplicate("/d/y", DuplicateMode::restore), "Put back y"},
        {Kind::strayClone, 777, CleanCommand::removeDirectory(), "Unfinished swap of y"},
        {Kind::unknown, 777, CleanCommand::removeDirectory(), "Unfinished swap of y"},
    };
    for (const auto& c : cases) {
        const DuplicateLeftover leftover{"/d/.velmora-clone-0badf00d-y", "/d/y", c.kind, 777};
        const auto item = leftover.planItem();
        EXPECT_EQ(item.path, "file:///d/.velmora-clone-0badf00d-y");
        EXPECT_EQ(item.sizeBytes, c.size);
        EXPECT_EQ(item.safety, ReclaimSafety::confirm);
        EXPECT_EQ(item.cleanCommand, c.command);
        EXPECT_EQ(item.source, ReclaimSource::path(c.label));
    }
    EXPECT_EQ(rawValue(Kind::strayClone), "strayClone");
}

/*
 * Checks when a cleanup that freed less than it removed is reported as a shortfall, and which
 * reasons are given for it. The evaluation takes plain figures, so the tests need no disk: bytes
 * removed, bytes in the Trash, the gain in free space, snapshots, purgeable bytes and whether
 * blocks are shared. The reasons it returns are then turned into paragraphs whose wording depends
 * on the platform. The last test covers the helpers that derive some of those figures from an
 * outcome and a plan.
 */
#include <gtest/gtest.h>

#include "Ledger/SpaceShortfall.hpp"
#include "LedgerFixtures.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/ProductConfig.hpp"

namespace velmora {
namespace {

using Reason = SpaceShortfall::Reason;
using Status = ReclaimItemOutcome::Status;
using test::GB;
using test::MB;

TEST(SpaceShortfall, TrashAloneExplainsTheGap) {
    // 10 GB removed minus 8 GB gained leaves a gap of 2 GB, and the Trash holds exactly that.
    // Nothing is left to explain, so other writes are not named.
    const auto shortfall = SpaceShortfall::evaluate(10 * GB, 2 * GB, 8 * GB, std::nullopt, 0, false);
    ASSERT_TRUE(shortfall);
    EXPECT_EQ(shortfall->reasons, (std::vector<Reason>{Reason::inTrash(2 * GB)}));
    EXPECT_TRUE(shortfall->isOnlyTrash());
    EXPECT_EQ(shortfall->missingBytes(), 2 * GB);
    EXPECT_EQ(shortfall->headline(), "2.00 GB less than removed");
    EXPECT_EQ(shortfall->paragraphs(),
              (std::vector<std::string>{
                  "**In the Trash: 2.00 GB.** It stays on this disk until the Trash is emptied."}));
}

TEST(SpaceShortfall, EvaluateTable) {
    // A gap counts from 500 MB and from 20 % of the removed bytes, and both must hold. 2500 MB
    // removed with 2000 MB gained meets both exactly. Other writes are named when the Trash does
    // not cover the gap: of 10 GB removed, 1 GB in the Trash and 5 GB gained leave 4 GB open.
    // Purgeable space is named from 1 GB.
    const struct {
        const char* name;
        std::int64_t removed, inTrash, gain;
        std::optional<int> snapshots;
        std::int64_t purgeable;
        bool shares;
        std::optional<std::vector<Reason>> reasons;  // absent: no shortfall
    } cases[] = {
        {"nothing removed", 0, 0, -5 * GB, std::nullopt, 0, false, std::nullopt},
        {"removed below zero", -GB, 0, -5 * GB, std::nullopt, 0, false, std::nullopt},
        {"gap of 500 MB at exactly 20 %", 2500 * MB, 0, 2000 * MB, std::nullopt, 0, false,
         std::vector<Reason>{Reason::otherWrites()}},
        {"one byte less is no gap", 2500 * MB, 0, 2000 * MB + 1, std::nullopt, 0, false, std::nullopt},
        {"20 % but below 500 MB", 2 * GB, 0, 2 * GB - 499'999'999, std::nullopt, 0, false, std::nullopt},
        {"500 MB but below 20 %", 10 * GB, 0, 10 * GB - 500 * MB, std::nullopt, 0, false, std::nullopt},
        {"no gain at all", 10 * GB, 0, 0, std::nullopt, 0, false, std::vector<Reason>{Reason::otherWrites()}},
        {"zero snapshots add nothing", 10 * GB, 0, 0, 0, 0, false,
         std::vector<Reason>{Reason::otherWrites()}},
        {"every reason in order", 10 * GB, GB, 0, 3, GB, true,
         std::vector<Reason>{Reason::inTrash(GB), Reason::otherWrites(), Reason::localSnapshots(3),
                             Reason::purgeable(GB), Reason::sharedBlocks()}},
        {"purgeable below the floor", 10 * GB, 0, 0, std::nullopt, GB - 1, false,
         std::vector<Reason>{Reason::otherWrites()}},
        {"the Trash does not cover the whole gap", 10 * GB, GB, 5 * GB, std::nullopt, 0, false,
         std::vector<Reason>{Reason::inTrash(GB), Reason::otherWrites()}},
        {"a negative Trash figure counts as none", 10 * GB, -GB, 5 * GB, std::nullopt, 0, false,
         std::vector<Reason>{Reason::otherWrites()}},
    };
    for (const auto& c : cases) {
        const auto shortfall =
            SpaceShortfall::evaluate(c.removed, c.inTrash, c.gain, c.snapshots, c.purgeable, c.shares);
        // Has to stop the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(shortfall.has_value(), c.reasons.has_value()) << c.name;
        if (!shortfall) continue;
        EXPECT_EQ(shortfall->reasons, *c.reasons) << c.name;
        // The figures are kept as passed in. The Trash bytes are not taken off the removed bytes
        // here.
        EXPECT_EQ(shortfall->removedBytes, c.removed) << c.name;
        EXPECT_EQ(shortfall->gainBytes, c.gain) << c.name;
    }
}

TEST(SpaceShortfall, ThresholdsAreDecimal) {
    EXPECT_TRUE(SpaceShortfall::isShort(2500 * MB, 2000 * MB));
    EXPECT_FALSE(SpaceShortfall::isShort(2500 * MB, 2000 * MB + 1));
    // The Trash is taken off first: 3500 MB minus 1 GB leaves 2500 MB, and a gain of 2000 MB
    // misses 500 MB of that, exactly 20 %. One more byte gained in the next line ends it.
    EXPECT_TRUE(SpaceShortfall::needsSystemCheck(3500 * MB, GB, 2000 * MB));
    EXPECT_FALSE(SpaceShortfall::needsSystemCheck(3500 * MB, GB, 2000 * MB + 1));
    EXPECT_TRUE(SpaceShortfall::needsSystemCheck(2500 * MB, -GB, 2000 * MB));
}

TEST(SpaceShortfall, ANegativeGainMissesMoreThanWasRemoved) {
    // Free space fell by 1 GB during the run, so the gap is 3 GB plus 1 GB.
    const auto shortfall = SpaceShortfall::evaluate(3 * GB, 0, -GB, std::nullopt, 0, false);
    ASSERT_TRUE(shortfall);
    EXPECT_EQ(shortfall->missingBytes(), 4 * GB);
    EXPECT_FALSE(shortfall->isOnlyTrash());
    // With no reasons at all there is none besides the Trash, so the answer is true.
    EXPECT_EQ(SpaceShortfall{}.isOnlyTrash(), true);
}

TEST(SpaceShortfall, ParagraphTexts) {
    const std::string site = ProductConfig::siteURL();
    EXPECT_EQ(SpaceShortfall::snapshotsGuide(), site + "/guides/delete-time-machine-snapshots");
    EXPECT_EQ(SpaceShortfall::purgeableGuide(), site + "/guides/purgeable-space-mac");
    // The macOS words are passed in explicitly, so these texts can be checked on another system.
    // Calls without them use the words of the running system.
    const auto& mac = PlatformWords::macOS();
    EXPECT_EQ(
        SpaceShortfall::paragraph(Reason::localSnapshots(2), mac),
        "**Time Machine snapshots: 2.** They may hold the space of deleted files until macOS removes them, "
        "usually within a day. [About snapshots](" +
            site + "/guides/delete-time-machine-snapshots)");
    EXPECT_EQ(
        SpaceShortfall::paragraph(Reason::purgeable(1'500'000'000), mac),
        "**Purgeable space: 1.50 GB.** macOS already counts it as free, so removing purgeable files may not "
        "raise the number. [About purgeable space](" +
            site + "/guides/purgeable-space-mac)");
    EXPECT_EQ(
        SpaceShortfall::paragraph(Reason::otherWrites()),
        "**Other apps writing.** A download, an update or a build during the run may have used some of the "
        "space.");
    EXPECT_EQ(SpaceShortfall::paragraph(Reason::sharedBlocks()),
              "**Shared blocks.** The pnpm store hard links files into projects; their space may free only "
              "when the "
              "last link goes.");
    // On this system the running system is named for what it is.
    EXPECT_EQ(SpaceShortfall::paragraph(Reason::purgeable(1'500'000'000)).find("macOS"), std::string::npos);
    EXPECT_NE(SpaceShortfall::paragraph(Reason::purgeable(1'500'000'000)).find("Linux already counts it"),
              std::string::npos);
    // No local snapshots hold space here: the reason has no paragraph, and none names Time Machine.
    EXPECT_EQ(SpaceShortfall::paragraph(Reason::localSnapshots(1)), "");
    // A reason with an empty paragraph is dropped from the list, not kept as a blank entry. The
    // same two reasons give one paragraph here and two with the macOS words.
    SpaceShortfall shortfall;
    shortfall.reasons = {Reason::localSnapshots(3), Reason::otherWrites()};
    const auto here = shortfall.paragraphs();
    // Guards the access to here[0] below.
    ASSERT_EQ(here.size(), 1u);
    EXPECT_TRUE(here[0].starts_with("**Other apps writing.**")) << here[0];
    EXPECT_EQ(shortfall.paragraphs(mac).size(), 2u);
}

TEST(SpaceShortfall, OutcomeFiguresAndSharedBlocks) {
    // The sizes double from item to item, so a status counted by mistake cannot be hidden by
    // another sum. A measured cleanup counts its own 60 bytes instead of the planned 100. Trashed
    // and unmeasured items count as planned, and the other four add nothing.
    ReclaimOutcome outcome("scan", {test::outcomeOf("/a", 100, Status::cleaned(60)),
                                    test::outcomeOf("/b", 200, Status::trashed()),
                                    test::outcomeOf("/c", 400, Status::cleanedUnmeasured()),
                                    test::outcomeOf("/d", 800, Status::failed("no", true)),
                                    test::outcomeOf("/e", 1600, Status::protectedBy("kept")),
                                    test::outcomeOf("/f", 3200, Status::alreadyGone()),
                                    test::outcomeOf("/g", 6400, Status::restored())});
    EXPECT_EQ(SpaceShortfall::removedBytesOf(outcome), 60 + 200 + 400);
    EXPECT_EQ(SpaceShortfall::inTrashBytesOf(outcome), 200);

    // Wraps one path in a plan of a single item, so each check below depends on that path alone.
    const auto shares = [](const std::string& path) {
        return SpaceShortfall::sharesBlocks({test::planItem(path, 1)});
    };
    EXPECT_TRUE(shares("/home/u/.local/share/pnpm/store/v3"));
    EXPECT_TRUE(shares("/home/u/work/.pnpm-store/v3/files"));
    // A folder named pnpm is not enough without the store below it, and neither is a name that
    // merely contains pnpm.
    EXPECT_FALSE(shares("/home/u/pnpm/cache"));
    EXPECT_FALSE(shares("/home/u/my-pnpm-stuff"));
    EXPECT_FALSE(SpaceShortfall::sharesBlocks({}));
}

}  // namespace
}  // namespace velmora

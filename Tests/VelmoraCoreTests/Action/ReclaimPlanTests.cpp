/*
 * Checks the reclaim plan as a value: how its tier and total follow from its items, how an
 * existence check moves vanished files to another list, and how a plan is written to JSON and read
 * back. The plans are built by hand with a fixed id and creation time, so whole plans can be
 * compared without an index or a builder. The last tests cover the URL form of item paths, which
 * reading enforces.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlan.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;
using nlohmann::json;

namespace {

ReclaimPlanItem fileItem(const std::string& path, ReclaimSafety safety, int64_t size = 1) {
    return {ReclaimPlanItem::fileURL(path), size, safety, CleanCommand::removeDirectory(),
            ReclaimSource::devCache("Xcode")};
}

ReclaimPlan reclaimPlanOf(std::vector<ReclaimPlanItem> items) {
    return {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "scan-1", std::chrono::system_clock::time_point{},
            std::move(items), {}, {}};
}

}  // namespace

TEST(ReclaimPlan, TierAndTotalCountOnlyItems) {
    EXPECT_EQ(reclaimPlanOf({}).tier(), PlanTier::auto_);
    EXPECT_EQ(reclaimPlanOf({}).totalBytes(), 0);
    using S = ReclaimSafety;
    // The most severe safety decides the tier wherever it stands in the list.
    EXPECT_EQ(reclaimPlanOf({fileItem("/a", S::confirm), fileItem("/b", S::destructive), fileItem("/c", S::auto_)}).tier(),
              PlanTier::requiresConsequenceWarning);
    EXPECT_EQ(reclaimPlanOf({fileItem("/a", S::auto_), fileItem("/b", S::confirm)}).tier(), PlanTier::requiresConfirmation);

    auto plan = reclaimPlanOf({fileItem("/a", S::auto_, 5)});
    // Both additions are destructive, so counting them would give 1105 bytes and a consequence
    // warning in place of 5 bytes and auto.
    plan.alreadyGone.push_back(fileItem("/gone", S::destructive, 100));
    plan.protectedItems.emplace_back(fileItem("/kept", S::destructive, 1000), "/kept", "Protected");
    EXPECT_EQ(plan.tier(), PlanTier::auto_);
    EXPECT_EQ(plan.totalBytes(), 5);
}

TEST(ReclaimPlan, ExistenceCheckMovesOnlyVanishedFileItems) {
    auto plan = reclaimPlanOf({fileItem("/missing-1", ReclaimSafety::auto_), fileItem("/missing-2", ReclaimSafety::auto_)});
    plan.alreadyGone.push_back(fileItem("/old", ReclaimSafety::auto_));
    // This location has no file path, so the check does not ask about it and leaves it in place,
    // although the probe answers false to every question.
    plan.items.insert(plan.items.begin(), {"docker://local/images", 7, ReclaimSafety::confirm,
                                           CleanCommand::shellCommand("docker", {"image", "prune"}),
                                           ReclaimSource::devCache("Docker")});
    std::vector<std::string> asked;
    const auto checked = plan.checkingExistence([&](const std::string& path) {
        asked.push_back(path);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"/missing-1", "/missing-2"}));
    ASSERT_EQ(checked.items.size(), 1u);
    EXPECT_EQ(checked.items[0].path, "docker://local/images");
    ASSERT_EQ(checked.alreadyGone.size(), 3u);
    // Vanished items go after those already listed, in plan order: /old, /missing-1, /missing-2.
    // The probe is not asked about /old again.
    EXPECT_EQ(checked.alreadyGone[0].filePath(), "/old");
    EXPECT_EQ(checked.alreadyGone[2].filePath(), "/missing-2");
    EXPECT_EQ(checked.id, plan.id);
}

TEST(ReclaimPlan, EntryExistsKeepsDanglingLinksAndHidesUnsearchableFolders) {
    TempDir dir;
    // The link itself is looked up, not its target; a check that followed it would report the
    // entry as gone and drop it from the items.
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_TRUE(ReclaimPlan::entryExists((dir / "dangling").string()));
    EXPECT_FALSE(ReclaimPlan::entryExists((dir / "nowhere").string()));
    const auto kept = reclaimPlanOf({fileItem((dir / "dangling").string(), ReclaimSafety::auto_)}).checkingExistence();
    EXPECT_EQ(kept.items.size(), 1u);

    // Without a way around permissions (root drops it), a file in a folder
    // that cannot be searched is not found; one beside it is.
    std::filesystem::create_directory(dir / "locked");
    // Both files must be written before the folder loses its mode bits, as an ordinary user could
    // not create one in it afterwards.
    writeFile(dir / "locked" / "file", "x");
    writeFile(dir / "open" / "file", "x");
    ::chmod((dir / "locked").c_str(), 0);
    // The outcome is held and checked after the mode is restored, since an ordinary user cannot
    // delete the folder's contents while it is locked.
    const auto hidden = withoutFileAccessOverride([&] {
        return !ReclaimPlan::entryExists((dir / "locked" / "file").string()) &&
               ReclaimPlan::entryExists((dir / "open" / "file").string());
    });
    ::chmod((dir / "locked").c_str(), 0700);
    EXPECT_EQ(hidden, true);
}

TEST(ReclaimPlan, JSONWritesAllKeysAndReadsOptionalListsAsEmpty) {
    auto plan = reclaimPlanOf({fileItem("/Users/me/Library/Developer/Xcode/DerivedData", ReclaimSafety::auto_, 42)});
    // The id is written in upper case, so plan.id has to be changed to match before the two plans
    // can compare equal. The 123 milliseconds of the creation time must survive the round trip as
    // well.
    plan.id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    plan.createdAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
    plan.protectedItems.emplace_back(fileItem("/p", ReclaimSafety::confirm), std::nullopt,
                                     "Protected list unreadable");
    plan.neverReclaimed = {
        {"/home/me/.velmora/index.sqlite-wal", "Velmora's own index is never reclaimed by Velmora."}};
    plan.leftOut = {{"/home/me/models/blob", "Part of a model. Remove the model in its own tool."}};
    const json written = plan.toJSON();
    EXPECT_EQ(written["id"], "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    for (const char* key : {"id", "scanId", "createdAt", "items", "alreadyGone", "protectedItems",
                            "neverReclaimed", "leftOut"}) {
        EXPECT_TRUE(written.contains(key)) << key;
    }
    EXPECT_EQ(written["neverReclaimed"][0],
              json::parse(R"({"path":"/home/me/.velmora/index.sqlite-wal",)"
                          R"("message":"Velmora's own index is never reclaimed by Velmora."})"));
    EXPECT_EQ(written["items"][0]["cleanCommand"], json::parse(R"({"removeDirectory":{}})"));
    EXPECT_EQ(written["items"][0]["source"], json::parse(R"({"devCache":{"detectorName":"Xcode"}})"));
    // An absent protected path is written by leaving the key out, not as null.
    EXPECT_FALSE(written["protectedItems"][0].contains("protectedPath"));

    auto read = ReclaimPlan::fromJSON(written);
    plan.id = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    EXPECT_EQ(read, plan);

    // One key is removed, one set to null and one unknown key added; none of these may make
    // reading fail.
    json minimal = written;
    minimal.erase("alreadyGone");
    minimal["protectedItems"] = nullptr;
    minimal["extra"] = 1;
    EXPECT_TRUE(ReclaimPlan::fromJSON(minimal).protectedItems.empty());
    // Plans written before the never-reclaimed list existed, and peers that
    // write null, read with an empty one.
    minimal.erase("neverReclaimed");
    EXPECT_TRUE(ReclaimPlan::fromJSON(minimal).neverReclaimed.empty());
    minimal["neverReclaimed"] = nullptr;
    EXPECT_TRUE(ReclaimPlan::fromJSON(minimal).neverReclaimed.empty());
    EXPECT_EQ(ReclaimPlan::fromJSON(minimal).leftOut, plan.leftOut);
    minimal.erase("leftOut");
    EXPECT_TRUE(ReclaimPlan::fromJSON(minimal).leftOut.empty());
    // A list may be absent, but an entry in it must be whole: one without its message is refused.
    json badLeftOut = written;
    badLeftOut["neverReclaimed"][0].erase("message");
    EXPECT_THROW(ReclaimPlan::fromJSON(badLeftOut), std::invalid_argument);
    // Each pass starts from a fresh copy, so one required key is missing at a time.
    for (const char* key : {"id", "scanId", "createdAt", "items"}) {
        json missing = written;
        missing.erase(key);
        EXPECT_THROW(ReclaimPlan::fromJSON(missing), std::exception) << key;
    }
    json badId = written;
    badId["id"] = "not-a-uuid";
    EXPECT_THROW(ReclaimPlan::fromJSON(badId), std::exception);
}

TEST(ReclaimPlanItem, PlanURLsOfStoredLocations) {
    EXPECT_EQ(ReclaimPlanItem::planURL("/a b"), "file:///a%20b");
    EXPECT_EQ(ReclaimPlanItem::planURL("docker://images"), "docker://local/images");
    EXPECT_EQ(ReclaimPlanItem::planURL("ollama://llama3:8b"), "ollama://local/llama3:8b");
    EXPECT_EQ(ReclaimPlanItem::planURL("relative/x"), "file:///relative/x");
    EXPECT_EQ(ReclaimPlanItem::planURL("1bad://x"), "file:///1bad://x");
}

TEST(ReclaimPlanItem, ReadingRefusesAPathThatIsNoURL) {
    auto item = fileItem("/x", ReclaimSafety::auto_).toJSON();
    item["path"] = "/x";
    EXPECT_THROW(ReclaimPlanItem::fromJSON(item), std::invalid_argument);
    item["path"] = "file:///a b";
    EXPECT_THROW(ReclaimPlanItem::fromJSON(item), std::invalid_argument);
    item["path"] = "docker://local/images";
    EXPECT_EQ(ReclaimPlanItem::fromJSON(item).path, "docker://local/images");
}

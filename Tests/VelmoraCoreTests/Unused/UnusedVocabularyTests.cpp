/*
 * Checks the fixed vocabulary of the unused-item model: stored names, list order, the family of a
 * signal kind, the anchor families of an item kind, and the order of confidences. A shared
 * template helper walks a list of enum values, turns each into its stored name and back, and then
 * feeds damaged spellings to the same reader, which must refuse them. The other tests pin sizes,
 * positions and counts as literal numbers, so adding, removing or moving an enum case means
 * updating the numbers here too. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UnusedValues/UnusedConfidence.hpp"
#include "UnusedValues/UnusedKind.hpp"
#include "UnusedValues/UnusedSignalFamily.hpp"
#include "UnusedValues/UnusedSignalKind.hpp"
#include "UnusedValues/UnusedVerdict.hpp"
#include "UnusedValues/WorktreeAgent.hpp"
#include "UnusedValues/WorktreeDetail.hpp"

using namespace velmora;

namespace {

// Every stored name reads back as its case, and the same name with one letter
// changed in case (first letter, then every capital) reads as nothing.
template <typename Enum, typename List, typename FromRaw>
void expectExactNames(const List& all, FromRaw fromRaw) {
    // Two values with one stored name could not both read back, so a repeated name is reported
    // here by name, before the round trip fails less clearly.
    std::set<std::string> seen;
    for (const Enum value : all) {
        const std::string name(rawValue(value));
        EXPECT_TRUE(seen.insert(name).second) << "duplicate stored name " << name;
        // The reader returns an optional, and an empty one never equals a value, so an unknown
        // name fails here without being dereferenced.
        EXPECT_EQ(fromRaw(name), value) << name;
        std::string flipped = name;
        // This also requires each name to be non-empty and to start with a lower-case letter. With
        // a leading capital the flip would change nothing, and the reader would rightly find the
        // name.
        flipped[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(flipped[0])));
        EXPECT_FALSE(fromRaw(flipped)) << flipped;
        // The assignment in the loop header resets flipped to the stored name and yields flipped
        // itself, so the loop edits that copy in place. All capitals fall together: oldIOSBackup
        // becomes oldiosbackup.
        for (auto& c : flipped = name) {
            if (std::isupper(static_cast<unsigned char>(c))) c = static_cast<char>(std::tolower(c));
        }
        // A name without capitals, such as medium, comes out unchanged and is still valid, so it
        // must not be expected to fail.
        if (flipped != name) {
            EXPECT_FALSE(fromRaw(flipped)) << flipped;
        }
        EXPECT_FALSE(fromRaw(" " + name)) << name;
        // Dropping the last letter catches a reader that matches prefixes. It also means no stored
        // name may equal another one minus its final letter.
        EXPECT_FALSE(fromRaw(name.substr(0, name.size() - 1))) << name;
    }
}

}  // namespace

TEST(UnusedVocabulary, EveryStoredNameRoundTripsAndOnlyExactly) {
    expectExactNames<UnusedKind>(allUnusedKinds(), unusedKindFromRaw);
    expectExactNames<UnusedSignalKind>(allUnusedSignalKinds(), unusedSignalKindFromRaw);
    expectExactNames<UnusedSignalFamily>(allUnusedSignalFamilies(), unusedSignalFamilyFromRaw);
    // Verdicts, confidences and roles are listed by hand in this test, so a new case of theirs is
    // checked only once it is added to its array.
    const UnusedVerdict verdicts[] = {UnusedVerdict::unused, UnusedVerdict::active, UnusedVerdict::context,
                                      UnusedVerdict::blocker};
    expectExactNames<UnusedVerdict>(verdicts, unusedVerdictFromRaw);
    const UnusedConfidence confidences[] = {UnusedConfidence::medium, UnusedConfidence::high};
    expectExactNames<UnusedConfidence>(confidences, unusedConfidenceFromRaw);
    expectExactNames<WorktreeAgent>(allWorktreeAgents(), worktreeAgentFromRaw);
    const WorktreeDetail::Role roles[] = {
        WorktreeDetail::Role::worktree, WorktreeDetail::Role::orphan, WorktreeDetail::Role::buildOutput,
        WorktreeDetail::Role::incrementalCache, WorktreeDetail::Role::pruneEntries};
    expectExactNames<WorktreeDetail::Role>(roles, worktreeRoleFromRaw);

    EXPECT_EQ(unusedKindFromRaw("oldIOSBackup"), UnusedKind::oldIOSBackup);
    // The helper lowers every capital at once, so a spelling with just one inner capital changed
    // needs its own check.
    EXPECT_FALSE(unusedKindFromRaw("oldiOSBackup"));
    EXPECT_FALSE(unusedKindFromRaw("OldIOSBackup"));
    // The display text is for people and must not be accepted as a stored name.
    EXPECT_FALSE(worktreeAgentFromRaw("Claude Code"));
    EXPECT_EQ(displayName(WorktreeAgent::claudeCode), "Claude Code");
    EXPECT_EQ(displayName(WorktreeAgent::agentScratch), "Agent scratch");
}

TEST(UnusedVocabulary, ListsKeepTheirDeclarationOrder) {
    // The size is asserted first, because front, back and the fixed indices below are valid only
    // when the list is long enough.
    ASSERT_EQ(allUnusedKinds().size(), 11u);
    EXPECT_EQ(rawValue(allUnusedKinds().front()), "neverOpenedDownload");
    EXPECT_EQ(rawValue(allUnusedKinds().back()), "prunableWorktree");
    ASSERT_EQ(allUnusedSignalKinds().size(), 47u);
    EXPECT_EQ(rawValue(allUnusedSignalKinds()[0]), "spotlightLastUsed");
    // A position in the middle catches a case inserted before it even if another was removed and
    // the total stayed at 47.
    EXPECT_EQ(rawValue(allUnusedSignalKinds()[25]), "workingTreeModified");
    EXPECT_EQ(rawValue(allUnusedSignalKinds()[46]), "worktreeStaleRefs");
    ASSERT_EQ(allUnusedSignalFamilies().size(), 29u);
    EXPECT_EQ(rawValue(allUnusedSignalFamilies()[16]), "launchLog");
    EXPECT_EQ(rawValue(allUnusedSignalFamilies()[28]), "worktreeSafety");
}

TEST(UnusedVocabulary, FamiliesOfSignalKinds) {
    const struct {
        UnusedSignalKind kind;
        UnusedSignalFamily family;
    } cases[] = {
        {UnusedSignalKind::simulatorDeviceData, UnusedSignalFamily::modification},
        {UnusedSignalKind::backupSuperseded, UnusedSignalFamily::redundancy},
        {UnusedSignalKind::dockerDangling, UnusedSignalFamily::imageTags},
        {UnusedSignalKind::simulatorRuntimeDevices, UnusedSignalFamily::simulatorDeviceUse},
        {UnusedSignalKind::workingTreeModified, UnusedSignalFamily::modification},
        {UnusedSignalKind::worktreeLinked, UnusedSignalFamily::worktreeRegistration},
        {UnusedSignalKind::worktreeRemoteGone, UnusedSignalFamily::worktreeMerged},
        {UnusedSignalKind::buildOutputIgnored, UnusedSignalFamily::gitIgnore},
        {UnusedSignalKind::worktreeStaleRefs, UnusedSignalFamily::worktreeSafety},
        {UnusedSignalKind::appLaunchLog, UnusedSignalFamily::launchLog},
    };
    for (const auto& c : cases) EXPECT_EQ(family(c.kind), c.family) << rawValue(c.kind);

    // Every family has at least one kind; the shared ones have exactly the
    // kinds the table gives them.
    std::map<UnusedSignalFamily, int> kindsPerFamily;
    // A missing map entry starts at zero, so each family's count is the number of kinds that map
    // to it.
    for (auto kind : allUnusedSignalKinds()) ++kindsPerFamily[family(kind)];
    // This must come before the lookups below, since operator[] adds an entry for a family that is
    // absent. The six counts that follow add up to 24 kinds, which leaves 23 kinds for the other
    // 23 families, exactly one each.
    EXPECT_EQ(kindsPerFamily.size(), 29u);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::modification], 3);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::simulatorDeviceUse], 2);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::redundancy], 2);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::worktreeMerged], 3);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::worktreeRegistration], 4);
    EXPECT_EQ(kindsPerFamily[UnusedSignalFamily::worktreeSafety], 10);
}

TEST(UnusedVocabulary, KindsNameTheirTitlesAnchorsAndWorktreeKinds) {
    using F = UnusedSignalFamily;
    // A family is a bit position in the set, so membership goes through bitIndex rather than the
    // enum value itself.
    const auto has = [](UnusedSignalFamilySet set, F family) { return set.test(bitIndex(family)); };
    EXPECT_EQ(displayName(UnusedKind::neverOpenedDownload), "Downloads never opened");
    EXPECT_EQ(displayName(UnusedKind::oldIOSBackup), "iOS backups");
    EXPECT_EQ(displayName(UnusedKind::prunableWorktree), "Prunable worktree entries");

    for (auto kind : {UnusedKind::inactiveProjectBuild, UnusedKind::oldSimulatorRuntime,
                      UnusedKind::oldSimulatorDevice, UnusedKind::oldIOSBackup}) {
        EXPECT_TRUE(anchorFamilies(kind).none()) << rawValue(kind);
    }
    const auto app = anchorFamilies(UnusedKind::unlaunchedApp);
    // The count together with the three membership checks fixes the whole set: a fourth family
    // would fail here, a swapped one on the next line.
    EXPECT_EQ(app.count(), 3u);
    EXPECT_TRUE(has(app, F::spotlightUsage) && has(app, F::launchLog) && has(app, F::screenTime));
    const auto stale = anchorFamilies(UnusedKind::staleWorktree);
    EXPECT_EQ(stale.count(), 2u);
    EXPECT_TRUE(has(stale, F::worktreeMerged) && has(stale, F::worktreeRegistration));
    // These two lines check membership alone, so further anchor families on either kind would not
    // fail them.
    EXPECT_TRUE(has(anchorFamilies(UnusedKind::unreferencedDockerImage), F::containerReferences));
    EXPECT_TRUE(has(anchorFamilies(UnusedKind::worktreeBuildOutput), F::gitIgnore));

    std::vector<UnusedKind> worktreeKinds;
    for (auto kind : allUnusedKinds()) {
        if (isWorktreeKind(kind)) worktreeKinds.push_back(kind);
    }
    // The kinds were collected in list order, so this comparison fixes their order as well as
    // which ones count as worktree kinds.
    EXPECT_EQ(worktreeKinds,
              (std::vector<UnusedKind>{UnusedKind::staleWorktree, UnusedKind::worktreeBuildOutput,
                                       UnusedKind::prunableWorktree}));
}

TEST(UnusedVocabulary, ConfidencesOrderMediumBeforeHigh) {
    // The stored texts read back into the same order.
    const auto medium = unusedConfidenceFromRaw("medium");
    const auto high = unusedConfidenceFromRaw("high");
    // Both optionals are dereferenced from here on, so the test has to stop if either text was not
    // recognised.
    ASSERT_TRUE(medium && high);
    EXPECT_LT(*medium, *high);
    EXPECT_FALSE(*high <= *medium);
    // Two equal values around a smaller one show that the sort uses the type's own order and keeps
    // duplicates.
    std::vector<UnusedConfidence> sorted{*high, *medium, *high};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<UnusedConfidence>{UnusedConfidence::medium, UnusedConfidence::high,
                                                     UnusedConfidence::high}));
}

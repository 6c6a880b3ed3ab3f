/*
 * Pins down the value types behind unused items: their JSON forms, derived values, shell text and
 * fixed limits. Most JSON cases write a value, parse the text again and expect an equal value,
 * then spoil a good object and expect std::invalid_argument. Small builders supply a signal and a
 * worktree detail that cases copy and change, so a new default there shifts several expectations.
 * Key order, exact date numbers and quoting are checked literally, since stored or displayed text
 * depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Model/BuildFolderNames.hpp"
#include "Platform/GitCommand.hpp"
#include "Platform/ShellCommand.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "Unused/UnusedSourceNote.hpp"
#include "Unused/WorktreeCensus.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedJSON.hpp"
#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/UnusedThresholds.hpp"
#include "UnusedValues/WorktreeDetail.hpp"
#include "Worktrees/WorktreeBuildFolders.hpp"

using namespace velmora;
using nlohmann::json;

namespace {

// 2024-03-01 12:00:00.250 UTC.
const UnusedDate kDate = UnusedDate(std::chrono::seconds(1709294400)) + std::chrono::milliseconds(250);

// Goes through text because writers return ordered_json while readers and comparisons here use
// json. The result sorts its keys, so it says nothing about the order they were written in.
json reparse(const nlohmann::ordered_json& value) {
    return json::parse(value.dump());
}

// Both optional fields stay empty, so the JSON has just the five required keys.
UnusedSignal signal(UnusedSignalKind kind, UnusedVerdict verdict, bool strong = false) {
    return {kind, verdict, std::nullopt, "detail", "source", strong, std::nullopt};
}

// Leaves defaultBranch, head and lastActivity unset, which the check for absent keys relies on.
// The sizes give 300 - 100 = 200 source bytes.
WorktreeDetail detail() {
    WorktreeDetail d;
    d.role = WorktreeDetail::Role::worktree;
    d.repoPath = "/Users/me/app";
    d.worktreePath = "/Users/me/.codex/worktrees/x1/app";
    d.branch = "feature/login";
    d.agent = WorktreeAgent::codex;
    d.totalBytes = 300;
    d.buildBytes = 100;
    d.worktreeStatus = {"Detached", "Not merged"};
    return d;
}

}  // namespace

TEST(UnusedSignalJSON, WritesFiveKeysWhenDateAndItemsAreAbsentAndReadsBack) {
    const UnusedSignal plain{UnusedSignalKind::worktreeStaleRefs,
                             UnusedVerdict::context,
                             std::nullopt,
                             "Remote refs 12 days old",
                             "git for-each-ref",
                             false,
                             std::nullopt};
    const auto written = reparse(plain.toJSON());
    // Comparing the whole key set also catches an extra key, such as a date written as null.
    std::set<std::string> keys;
    for (const auto& [key, _] : written.items()) keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"kind", "verdict", "detail", "source", "isStrong"}));
    EXPECT_EQ(written["kind"], "worktreeStaleRefs");
    EXPECT_EQ(UnusedSignal::fromJSON(written), plain);

    // With a date and items: the date is seconds since 2001-01-01 UTC.
    auto full = plain;
    full.date = kDate;
    full.items = std::vector<std::string>{"a.txt", "b.txt"};
    const auto fullJSON = reparse(full.toJSON());
    // Expects 730987200.25: the quarter second must survive, so the date is not cut to whole
    // seconds.
    EXPECT_DOUBLE_EQ(fullJSON["date"].get<double>(), 1709294400.25 - 978307200.0);
    EXPECT_EQ(fullJSON["items"], json::array({"a.txt", "b.txt"}));
    EXPECT_EQ(UnusedSignal::fromJSON(fullJSON), full);

    // A date of 0 is the first moment of 2001; null date and items read as absent.
    auto zero = written;
    // Zero is a real date and must not be mistaken for a missing one.
    zero["date"] = 0;
    EXPECT_EQ(UnusedSignal::fromJSON(zero).date, UnusedDate(std::chrono::seconds(978307200)));
    auto nulls = written;
    nulls["date"] = nullptr;
    nulls["items"] = nullptr;
    // Unknown keys are ignored on reading, while unknown kinds and verdicts are refused.
    nulls["unknownKey"] = 1;
    EXPECT_EQ(UnusedSignal::fromJSON(nulls), plain);
}

TEST(UnusedSignalJSON, RefusesMissingKeysWrongTypesAndUnknownNames) {
    // Has to be readable itself, or the throws below would prove nothing; the last check of this
    // test reads it without error.
    const auto good = reparse(signal(UnusedSignalKind::dateAdded, UnusedVerdict::unused, true).toJSON());
    const struct {
        const char* what;
        std::function<void(json&)> spoil;
    } cases[] = {
        {"no isStrong", [](json& j) { j.erase("isStrong"); }},
        {"no source", [](json& j) { j.erase("source"); }},
        {"no detail", [](json& j) { j.erase("detail"); }},
        {"isStrong as text", [](json& j) { j["isStrong"] = "true"; }},
        {"unknown kind", [](json& j) { j["kind"] = "worktreeStaleRef"; }},
        {"kind in other case", [](json& j) { j["kind"] = "DateAdded"; }},
        {"unknown verdict", [](json& j) { j["verdict"] = "Unused"; }},
        {"date as text", [](json& j) { j["date"] = "2024-01-01"; }},
        {"items not texts", [](json& j) { j["items"] = json::array({1}); }},
        {"not an object", [](json& j) { j = json::array(); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one spoiled key from hiding the effect of the next.
        auto spoiled = good;
        c.spoil(spoiled);
        // The label is printed on failure, since the loop would otherwise not show which case
        // broke. Names must match exactly, including case: "worktreeStaleRef" lacks the final s
        // and "DateAdded" differs only in its first letter.
        EXPECT_THROW(UnusedSignal::fromJSON(spoiled), std::invalid_argument) << c.what;
    }
    // One bad element spoils the whole list.
    auto list = json::array({good, good});
    list[1].erase("kind");
    EXPECT_THROW(UnusedSignal::listFromJSON(list), std::invalid_argument);
    EXPECT_EQ(UnusedSignal::listFromJSON(json::array({good})).size(), 1u);
}

TEST(UnusedActionJSON, OneKeyFormsAndTexts) {
    const auto trash = UnusedAction::trash("/Users/a/Downloads/x.dmg");
    EXPECT_EQ(reparse(trash.toJSON()), json::parse(R"({"trash":{"path":"/Users/a/Downloads/x.dmg"}})"));
    EXPECT_EQ(UnusedAction::fromJSON(reparse(trash.toJSON())), trash);
    const auto shell = UnusedAction::shell("/usr/bin/xcrun", {"simctl", "delete", "ABCD-1234"});
    EXPECT_EQ(
        reparse(shell.toJSON()),
        json::parse(R"({"shell":{"executable":"/usr/bin/xcrun","args":["simctl","delete","ABCD-1234"]}})"));
    EXPECT_EQ(UnusedAction::fromJSON(reparse(shell.toJSON())), shell);
    // An empty args list is valid, whereas a missing one is refused below.
    EXPECT_EQ(UnusedAction::fromJSON(json::parse(R"({"shell":{"executable":"docker","args":[]}})")),
              UnusedAction::shell("docker", {}));

    // An action is an object with exactly one key, trash or shell. Two forms at once, an extra
    // note, an empty object, an unknown form and a bare string all fail, as do a missing path,
    // missing args or a number among the args.
    for (const char* bad : {R"({"trash":{"path":"/x"},"shell":{"executable":"x","args":[]}})",
                            R"({"trash":{"path":"/x"},"note":1})", R"({})", R"({"trash":{}})",
                            R"({"shell":{"executable":"x"}})", R"({"shell":{"executable":"x","args":[1]}})",
                            R"({"remove":{"path":"/x"}})", R"("trash")"}) {
        EXPECT_THROW(UnusedAction::fromJSON(json::parse(bad)), std::invalid_argument) << bad;
    }

    // Only the last part of the executable path is shown.
    EXPECT_EQ(shell.displayText(), "xcrun simctl delete ABCD-1234");
    // Arguments are joined with spaces and not quoted, so "a b" looks like two arguments. The text
    // is for reading; cleanCommand keeps the arguments apart.
    EXPECT_EQ(UnusedAction::shell("docker", {"image", "rm", "a b"}).displayText(), "docker image rm a b");
    EXPECT_EQ(trash.displayText(), "Move to Trash");
    // The command for trash carries no path; the plan item built from the unused item holds it.
    EXPECT_EQ(trash.cleanCommand(), CleanCommand::removeDirectory());
    EXPECT_EQ(shell.cleanCommand(),
              CleanCommand::shellCommand("/usr/bin/xcrun", {"simctl", "delete", "ABCD-1234"}));
}

TEST(UnusedItem, DerivedValues) {
    UnusedItem item;
    item.kind = UnusedKind::staleDocument;
    item.path = "/Users/a/Documents/old.pages";
    // The id joins kind and path with a bar, so one path can appear under two kinds without a
    // clash.
    EXPECT_EQ(item.id(), "staleDocument|/Users/a/Documents/old.pages");
    EXPECT_FALSE(item.isBlocked());
    EXPECT_TRUE(item.countsTowardTotal());

    // One blocker among ten pieces of evidence.
    item.signals.assign(10, signal(UnusedSignalKind::contentModified, UnusedVerdict::unused));
    // Placed in the middle, so a check of only the first or last signal would miss it.
    item.signals.insert(item.signals.begin() + 4,
                        signal(UnusedSignalKind::worktreeChanges, UnusedVerdict::blocker));
    // Context is neither blocker nor evidence: of twelve signals, one is a blocker and ten are
    // evidence.
    item.signals.push_back(signal(UnusedSignalKind::worktreeStaleRefs, UnusedVerdict::context));
    EXPECT_TRUE(item.isBlocked());
    EXPECT_EQ(item.blockers().size(), 1u);
    EXPECT_EQ(item.evidence().size(), 10u);
    // One blocker is enough to take the item out of the total, whatever the other signals say.
    EXPECT_FALSE(item.countsTowardTotal());

    // Worktree roles: only incremental caches stay out of totals.
    UnusedItem cache;
    // Has no signals, so the role alone decides the results below.
    cache.worktree = detail();
    cache.worktree->role = WorktreeDetail::Role::incrementalCache;
    EXPECT_FALSE(cache.countsTowardTotal());
    cache.worktree->role = WorktreeDetail::Role::buildOutput;
    EXPECT_TRUE(cache.countsTowardTotal());
}

TEST(UnusedSourceNote, EqualityHashAndJSON) {
    const UnusedSourceNote a{"Docker", UnusedSourceNote::Status::failed,
                             "Could not list Docker containers, so no image is suggested."};
    const UnusedSourceNote b = a;
    UnusedSourceNote c = a;
    c.message = "Another sentence.";
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<UnusedSourceNote>{}(a), std::hash<UnusedSourceNote>{}(b));
    EXPECT_NE(a, c);
    // Equal notes collapse to one entry, so a and b count once and c adds the second. This needs
    // equality and hash to agree.
    EXPECT_EQ((std::unordered_set<UnusedSourceNote>{a, b, c}).size(), 2u);

    EXPECT_EQ(reparse(a.toJSON())["status"], "failed");
    EXPECT_EQ(UnusedSourceNote::fromJSON(reparse(a.toJSON())), a);
    auto bad = reparse(a.toJSON());
    // Well-formed text, but not a known status, so it is refused rather than replaced by a
    // default.
    bad["status"] = "denied";
    EXPECT_THROW(UnusedSourceNote::fromJSON(bad), std::invalid_argument);
    bad = reparse(a.toJSON());
    bad.erase("message");
    EXPECT_THROW(UnusedSourceNote::fromJSON(bad), std::invalid_argument);
}

TEST(WorktreeDetailJSON, LeavesAbsentKeysOutAndReadsNullAsAbsent) {
    auto d = detail();
    const auto written = reparse(d.toJSON());
    EXPECT_FALSE(written.contains("defaultBranch"));
    EXPECT_FALSE(written.contains("head"));
    EXPECT_FALSE(written.contains("lastActivity"));
    EXPECT_EQ(written["role"], "worktree");
    EXPECT_EQ(written["agent"], "codex");
    EXPECT_TRUE(written["totalBytes"].is_number_integer());
    // Also shows that lockPidDead and pruneCount are written at their defaults, since reading
    // fails without them.
    EXPECT_EQ(WorktreeDetail::fromJSON(written), d);

    // Keys are written in field order.
    const auto text = d.toJSON().dump();
    EXPECT_LT(text.find("\"role\""), text.find("\"repoPath\""));
    EXPECT_LT(text.find("\"totalBytes\""), text.find("\"pruneCount\""));

    // Fills the optional fields so that the next round trip covers every key the cases below
    // remove or set to null.
    d.defaultBranch = "main";
    d.head = "0123abcd";
    d.lastActivity = kDate;
    d.lockPidDead = true;
    d.pruneCount = 3;
    const auto full = reparse(d.toJSON());
    EXPECT_DOUBLE_EQ(full["lastActivity"].get<double>(), 1709294400.25 - 978307200.0);
    EXPECT_EQ(WorktreeDetail::fromJSON(full), d);

    auto nulls = full;
    nulls["branch"] = nullptr;
    nulls["lastActivity"] = nullptr;
    nulls["extra"] = "ignored";
    // Only the two fields set to null may change; the extra key must leave no trace.
    auto expected = d;
    expected.branch.reset();
    expected.lastActivity.reset();
    EXPECT_EQ(WorktreeDetail::fromJSON(nulls), expected);

    // The nine required keys. The optional branch, defaultBranch, head and lastActivity are not in
    // this list.
    for (const char* key : {"role", "repoPath", "worktreePath", "agent", "totalBytes", "buildBytes",
                            "worktreeStatus", "lockPidDead", "pruneCount"}) {
        auto missing = full;
        missing.erase(key);
        EXPECT_THROW(WorktreeDetail::fromJSON(missing), std::invalid_argument) << key;
    }
    auto agent = full;
    // The reader takes the stored names, such as codex, and not a label meant for display.
    agent["agent"] = "Claude Code";
    EXPECT_THROW(WorktreeDetail::fromJSON(agent), std::invalid_argument);
    auto role = full;
    role["role"] = "Worktree";
    EXPECT_THROW(WorktreeDetail::fromJSON(role), std::invalid_argument);
    auto bytes = full;
    // A fractional byte count is refused, not rounded or cut to 1.
    bytes["totalBytes"] = 1.5;
    EXPECT_THROW(WorktreeDetail::fromJSON(bytes), std::invalid_argument);
}

TEST(WorktreeDetail, DerivedValuesAndRecreateCommand) {
    auto d = detail();
    EXPECT_EQ(d.repoName(), "app");
    EXPECT_EQ(d.sourceBytes(), 200);
    // More build bytes than total bytes would give 300 - 500 = -200, so the result is held at
    // zero.
    d.buildBytes = 500;
    EXPECT_EQ(d.sourceBytes(), 0);

    EXPECT_EQ(d.recreateCommand(),
              "git -C /Users/me/app worktree add /Users/me/.codex/worktrees/x1/app feature/login");
    // Without a branch the command falls back to the stored head and adds --detach. The space in
    // the new repository path also forces quotes around that one argument.
    d.branch.reset();
    d.head = "abc123";
    d.repoPath = "/Users/me/My Repo";
    EXPECT_EQ(d.recreateCommand(),
              "git -C '/Users/me/My Repo' worktree add --detach /Users/me/.codex/worktrees/x1/app abc123");
    // A stored head is text from the index: it is quoted like every other argument.
    d.head = "abc123; touch /tmp/x";
    EXPECT_EQ(d.recreateCommand(), "git -C '/Users/me/My Repo' worktree add --detach "
                                   "/Users/me/.codex/worktrees/x1/app 'abc123; touch /tmp/x'");
    // With neither branch nor head there is nothing to check out, so no command is returned for
    // either role.
    d.head.reset();
    for (auto role : {WorktreeDetail::Role::worktree, WorktreeDetail::Role::pruneEntries}) {
        d.role = role;
        EXPECT_FALSE(d.recreateCommand());
    }

    // The repository comes first and the worktree second; swapping them would make a key that no
    // longer matches a stored one.
    EXPECT_EQ(UnusedKeepKey::make("/r", "/r/wt"), "/r|/r/wt");
    EXPECT_EQ(UnusedKeepKey::make(detail()), "/Users/me/app|/Users/me/.codex/worktrees/x1/app");
}

TEST(WorktreeCensusJSON, AllFourCountsRequired) {
    // Four different numbers, so two swapped fields would show up in the text.
    const WorktreeCensus census{12, 3, 5, 2};
    // Compared as raw text, without reparse, so key order counts too.
    EXPECT_EQ(census.toJSON().dump(), R"({"checked":12,"repos":3,"listed":5,"hiddenSmall":2})");
    EXPECT_EQ(WorktreeCensus::fromJSON(reparse(census.toJSON())), census);
    auto missing = reparse(census.toJSON());
    missing.erase("hiddenSmall");
    EXPECT_THROW(WorktreeCensus::fromJSON(missing), std::invalid_argument);
}

TEST(GitCommand, QuotesOnlyWhatIsNotPlainlySafe) {
    // The second case lists punctuation that may stay bare. A space, tilde, dollar sign, semicolon
    // or byte outside ASCII brings single quotes, inside which a shell expands nothing. A quote in
    // the text closes the quoted part, adds an escaped quote and opens it again, so it's becomes
    // 'it'\''s'. Empty text becomes '' because the argument would otherwise vanish from the
    // command.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"/Users/me/src/app", "/Users/me/src/app"},
        {"a+b=c,d@e:f_g.h-i", "a+b=c,d@e:f_g.h-i"},
        {"/Users/me/My Repo", "'/Users/me/My Repo'"},
        {"it's", "'it'\\''s'"},
        {"", "''"},
        {"~/x", "'~/x'"},
        {"caf\xC3\xA9", "'caf\xC3\xA9'"},
        {"$HOME", "'$HOME'"},
        {"a;b", "'a;b'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellCommand::quoteIfNeeded(c.in), c.out) << c.in;
    // Shows git without its directory and quotes each argument by need, unlike the display text of
    // an unused action.
    EXPECT_EQ(GitCommand::display("/usr/bin/git", {"-C", "/Users/me/My Repo", "worktree", "prune"}),
              "git -C '/Users/me/My Repo' worktree prune");
    EXPECT_EQ(GitCommand::display("/opt/homebrew/bin/git", {}), "git");
}

TEST(UnusedThresholds, StandardValues) {
    const auto& standard = UnusedThresholds::standard();
    // The shared standard must equal a default-built value, so a limit changed in one place only
    // is noticed.
    EXPECT_EQ(standard, UnusedThresholds{});
    EXPECT_EQ(standard.gitTimeoutSeconds, 10.0);
    EXPECT_EQ(standard.downloadAgeDays, 60);
    EXPECT_EQ(standard.worktreeIdleDays, 14);
    EXPECT_EQ(standard.worktreeStaleDays, 90);
    EXPECT_EQ(standard.remoteRefMaxAgeDays, 7);
    EXPECT_EQ(standard.downloadMinBytes, 10'000'000);
    EXPECT_EQ(standard.documentMinBytes, 50'000'000);
    EXPECT_EQ(standard.simulatorDeviceMinBytes, 50'000'000);
    EXPECT_EQ(standard.appMinBytes, 20'000'000);
    EXPECT_EQ(standard.downloadCandidateLimit, 2'000);
    EXPECT_EQ(standard.buildFolderCandidateLimit, 3'000);
    EXPECT_EQ(standard.worktreeWalkLimit, 2'000'000);
    EXPECT_TRUE(standard.readsKnowledgeC);

    // A copy, so changing it must leave the shared standard untouched, as the check after it
    // confirms.
    auto copy = standard;
    copy.appMinBytes = 1;
    EXPECT_NE(copy, standard);
    EXPECT_EQ(UnusedThresholds::standard().appMinBytes, 20'000'000);
    // Days become seconds: 60 * 86,400 = 5,184,000.
    EXPECT_EQ(UnusedThresholds::seconds(60), 5'184'000.0);
}

TEST(BuildFolderNames, FourteenNamesWithTheirMarkers) {
    const auto& markers = BuildFolderNames::markers();
    EXPECT_EQ(markers.size(), 14u);
    EXPECT_EQ(BuildFolderNames::names().size(), 14u);
    // Together with the two equal sizes this proves that both hold the same names.
    for (const auto& [name, _] : markers) EXPECT_EQ(BuildFolderNames::names().count(name), 1u) << name;
    // DerivedData is missing here but present in the worktree list below, so the two sets cannot
    // stand in for each other.
    EXPECT_EQ(markers.count("DerivedData"), 0u);
    // Lookup depends on case: build is listed, Build is not.
    EXPECT_EQ(BuildFolderNames::names().count("Build"), 0u);
    EXPECT_EQ(BuildFolderNames::names().count("build"), 1u);
    // Compared as a vector, so the order of the markers matters as well.
    EXPECT_EQ(markers.at("target"), (std::vector<std::string>{"Cargo.toml", "pom.xml"}));
    EXPECT_TRUE(markers.at("node_modules").empty());
    EXPECT_EQ(markers.at("build").size(), 5u);
    EXPECT_EQ(WorktreeBuildFolders::names().size(), 11u);
    EXPECT_EQ(WorktreeBuildFolders::names().count("DerivedData"), 1u);
}

TEST(UnusedJSON, DatesAreSecondsSince2001AndTextMustBeUTF8) {
    EXPECT_EQ(UnusedJSON::dateNumber(UnusedDate(std::chrono::seconds(978307200))), 0.0);
    // Dates before 2001 are valid and come out negative.
    EXPECT_EQ(UnusedJSON::dateNumber(UnusedDate(std::chrono::seconds(978307199))), -1.0);
    EXPECT_EQ(UnusedJSON::dateFromNumber(UnusedJSON::dateNumber(kDate)), kDate);
    // Near this date neighbouring doubles lie about 0.12 microseconds apart, which leaves room for
    // a microsecond but not for a nanosecond. Exact equality is expected after the round trip.
    const auto micro = kDate + std::chrono::microseconds(7);
    EXPECT_EQ(UnusedJSON::dateFromNumber(UnusedJSON::dateNumber(micro)), micro);

    UnusedSignal phrase;
    // The byte FF cannot occur in UTF-8, so no text is returned. The hex escape ends before the n,
    // which is not a hex digit.
    phrase.detail = "Opened by bad\xFFname";
    EXPECT_FALSE(UnusedJSON::text(phrase.toJSON()));
    // A path is bytes: one that is not UTF-8 goes as its file URL and comes back whole.
    const auto badPath = UnusedAction::trash("/d/bad\xFFname");
    // The file URL writes the raw byte FF as %FF, which keeps the JSON valid; reading turns it
    // back into the same path bytes.
    EXPECT_EQ(UnusedJSON::text(badPath.toJSON()), "{\"trash\":{\"path\":\"file:///d/bad%FFname\"}}");
    EXPECT_EQ(UnusedAction::fromJSON(nlohmann::json::parse(*UnusedJSON::text(badPath.toJSON()))), badPath);
    // A path that is valid UTF-8 stays a plain path, even with letters outside ASCII.
    EXPECT_EQ(UnusedJSON::text(UnusedAction::trash("/d/caf\xC3\xA9").toJSON()),
              "{\"trash\":{\"path\":\"/d/caf\xC3\xA9\"}}");
}

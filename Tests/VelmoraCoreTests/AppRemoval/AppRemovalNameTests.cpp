// The name rules: which names an application owns, per-host preference
// names, team-prefixed group names, safe identifiers, folder listings and
// the identifiers embedded in a bundle.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "AppTreeFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Owner = AppRemovalPlanner::NameOwner;

// Launch services that register the given identifiers, counting the questions.
struct Registry {
    // Keys are matched exactly as written, so a test that asks in another case gets no answer.
    std::map<std::string, std::string> apps;
    // The count is shared, not copied, so calls made through any copy of the lookup function add
    // to the same number.
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    AppRemovalEnvironment::AppForBundleId lookup() const {
        // The map is copied at this moment, so identifiers have to be registered before lookup()
        // is called; later ones are not seen.
        return [apps = apps, asked = asked](const std::string& id) -> std::optional<std::string> {
            ++*asked;
            if (const auto it = apps.find(id); it != apps.end()) return it->second;
            return std::nullopt;
        };
    }
};

TEST(AppRemovalNameOwnerTests, OwnershipExamples) {
    const std::string app = "/Applications/Example.app";
    Registry registry;
    registry.apps["com.example.app.elsewhere"] = "/Applications/Elsewhere.app";
    // This one is registered too, but its path lies under the app's own bundle, so it still
    // belongs to the app.
    registry.apps["com.example.app.inside"] = app + "/Contents/Helpers/Inside.app";
    // The list names another installed application by path, identifier and name. Its identifier
    // starts with this app's, and it takes every name under its own away from the shorter one.
    const Owner owner("com.example.app", app, {{"/Applications/Pro.app", "com.example.app.pro", "Pro"}},
                      registry.lookup());
    // A name is owned when it equals the identifier or continues it after a dot, ignoring case,
    // unless a closer owner exists. "com.example.appx" fails for want of the dot, and
    // "com.example.app." because nothing follows it. "com.example.app.elsewhere.cache" is
    // registered nowhere itself, but its parent belongs to another app, so it is refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"com.example.app", true},
        {"COM.Example.App", true},
        {"com.example.app.helper", true},
        {"com.example.app.helper.cache", true},
        {"com.example.app.inside", true},
        {"com.example.app.elsewhere", false},
        {"com.example.app.elsewhere.cache", false},
        {"com.example.app.pro", false},
        {"com.example.app.pro.data", false},
        {"com.example.appx", false},
        {"com.example.app.", false},
        {"com.other.thing", false},
        {"", false},
    };
    for (const auto& [name, owned] : cases) EXPECT_EQ(owner.owns(name), owned) << name;
}

TEST(AppRemovalNameOwnerTests, LaunchServicesAreAskedOncePerIdentifierLongestFirst) {
    std::vector<std::string> asked;
    // The lookup records each question in order, which shows both the order of the walk and what
    // the cache saves.
    const Owner owner("com.example.app", "/Applications/Example.app", {},
                      [&asked](const std::string& id) -> std::optional<std::string> {
                          asked.push_back(id);
                          return std::nullopt;
                      });
    // The walk starts with the full name, drops the last label each time and stops before the
    // app's own identifier, so this call asks two questions.
    EXPECT_TRUE(owner.owns("com.example.app.Helper.cache"));
    // This name differs from one already asked only in case, so it is answered from the cache and
    // adds no question.
    EXPECT_TRUE(owner.owns("COM.EXAMPLE.APP.HELPER"));
    // The name is asked as it was written; the cache keys ignore case.
    EXPECT_EQ(asked, (std::vector<std::string>{"com.example.app.Helper.cache", "com.example.app.Helper"}));
}

TEST(AppRemovalNameOwnerTests, WithoutAnAppPathARegisteredNameIsNotOwned) {
    Registry registry;
    registry.apps["com.example.app.helper"] = "/Applications/Example.app/Contents/Helpers/H.app";
    // With no bundle path there is nothing to compare the registered path with, so the name counts
    // as someone else's, even though that path looks like a helper of this app.
    const Owner owner("com.example.app", std::nullopt, {}, registry.lookup());
    EXPECT_FALSE(owner.owns("com.example.app.helper"));
    // An unregistered name still follows the prefix rule, with or without a bundle path.
    EXPECT_TRUE(owner.owns("com.example.app.other"));
    // Two labels own only themselves and what their bundle embeds.
    const Owner short_("example.app", std::nullopt, {}, registry.lookup());
    EXPECT_TRUE(short_.owns("example.app"));
    // With three labels, as in "com.example.app", the same kind of name would be owned.
    EXPECT_FALSE(short_.owns("example.app.cache"));
}

TEST(AppRemovalNameOwnerTests, EmbeddedHelpersAreOwnedEvenWhenRegistered) {
    test::TempDir dir;
    const fs::path app = dir / "Example.app";
    test::makeApp(app, test::xmlPlist({{"CFBundleIdentifier", "example.app"}}));
    test::makeApp(app / "Contents/XPCServices/Helper.xpc",
                  test::xmlPlist({{"CFBundleIdentifier", "example.app.xpc-helper"}}));
    test::makeApp(app / "Contents/PlugIns/Other.appex",
                  test::xmlPlist({{"CFBundleIdentifier", "com.other.thing"}}));
    // Frameworks are not searched for identifiers, so this one must be missing from the list
    // below.
    test::makeApp(app / "Contents/Frameworks/Kit.framework",
                  test::xmlPlist({{"CFBundleIdentifier", "example.app.kit"}}));
    EXPECT_EQ(AppRemovalPlanner::embeddedBundleIds(app.string()),
              (std::vector<std::string>{"com.other.thing", "example.app.xpc-helper"}));
    // The registration points outside the bundle, which would normally take the name away from the
    // app.
    Registry registry;
    registry.apps["example.app.xpc-helper"] = "/Elsewhere/Helper.xpc";
    const Owner owner("example.app", app.string(), {}, registry.lookup());
    // Two labels give no ownership by prefix and the registration speaks against it, so being
    // found in the bundle is what decides here.
    EXPECT_TRUE(owner.owns("example.app.xpc-helper"));
    // Being embedded is not enough: the identifier must also continue the app's own, or a bundled
    // third-party extension would bring that vendor's files into the removal.
    EXPECT_FALSE(owner.owns("com.other.thing"));
    // The framework's identifier has the right prefix but was never collected, and a two-label app
    // owns nothing by prefix alone.
    EXPECT_FALSE(owner.owns("example.app.kit"));
}

TEST(AppRemovalNameRuleTests, HostIdsTeamGroupsAndSafeIdentifiers) {
    // The suffix is exactly twelve hex digits in either case; a full UUID is accepted as well.
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("com.example.app.0123456789AB"), "com.example.app");
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("com.example.app.0123456789ab"), "com.example.app");
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("com.example.app.6F1C1E1A-0B2C-4D3E-8F40-A1B2C3D4E5F6"),
              "com.example.app");
    // No value means that the name carries no host suffix, which differs from a name that was
    // shortened.
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("com.example.app"), std::nullopt);
    // G is not a hex digit, so twelve characters alone do not make a host id.
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("com.example.app.0123456789AG"), std::nullopt);
    EXPECT_EQ(AppRemovalPlanner::droppingHostId("nodots"), std::nullopt);

    // With no known team, the prefix must look like one: ten letters or digits, in any case.
    EXPECT_TRUE(
        AppRemovalPlanner::isTeamGroup("abcde12345.com.example.app", "com.example.app", std::nullopt));
    EXPECT_FALSE(AppRemovalPlanner::isTeamGroup("group.com.example.app", "com.example.app", std::nullopt));
    // The prefix has ten characters, but the hyphen rules it out.
    EXPECT_FALSE(
        AppRemovalPlanner::isTeamGroup("abcde-1234.com.example.app", "com.example.app", std::nullopt));
    // Once the team is known only that exact prefix counts. "team" passes despite its four
    // letters, and the well-formed "abcde12345" in the next check no longer does.
    EXPECT_TRUE(AppRemovalPlanner::isTeamGroup("team.com.example.app", "com.example.app", "team"));
    EXPECT_FALSE(AppRemovalPlanner::isTeamGroup("abcde12345.com.example.app", "com.example.app", "team"));

    // A safe identifier has at least two labels, none of them empty, and only ASCII letters,
    // digits, hyphens and underscores between the dots. The last two rows mark the length limit:
    // 253 letters plus ".b" make 255 characters and pass, 254 make 256 and fail.
    const std::pair<std::string, bool> ids[] = {
        {"a.bc", true},
        {"abc", false},
        {"a..b", false},
        {".ab.c", false},
        {"abcd", false},
        {"a.b-", true},
        {"a.b..", false},
        {"my_app.x-y", true},
        {"com.ex ample", false},
        {"com.exämple", false},
        {"com.example.", false},
        {std::string(253, 'a') + ".b", true},
        {std::string(254, 'a') + ".b", false},
    };
    for (const auto& [id, safe] : ids) EXPECT_EQ(AppRemovalPlanner::isSafeBundleId(id), safe) << id;
}

TEST(AppRemovalNameRuleTests, ChildrenAreSortedWithoutHiddenNames) {
    test::TempDir dir;
    // The names are created out of order, and the capital C shows that sorting goes by byte value,
    // which puts it before "a".
    for (const char* name : {"b", ".DS_Store", "a", "C"}) test::writeFile(dir / name, "");
    EXPECT_EQ(AppRemovalPlanner::children(dir.path().string()), (std::vector<std::string>{"C", "a", "b"}));
    // A folder that is not there gives an empty list and no exception, so callers need not check
    // for it first.
    EXPECT_TRUE(AppRemovalPlanner::children((dir / "missing").string()).empty());
}

}  // namespace
}  // namespace velmora

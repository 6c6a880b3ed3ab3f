// open_reclaim_in_app: the selector limit, the stand-alone server's answer
// (the application is not running, nothing read), and a hand-off that plans
// over the fixture index with the application's planner.
#include <gtest/gtest.h>

#include <atomic>

#include "DevCaches/DevCacheStore.hpp"
#include "HandOff/ReclaimHandOffOpened.hpp"
#include "HandOff/ReclaimHandOffPlanner.hpp"
#include "IndexRows.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Builds distinct, well-formed selectors d0, d1 and so on, so a refusal can only come from their
// number and not from a parse error or a duplicate.
JSONValue selectorList(int count) {
    JSONValue list = JSONValue::array();
    for (int i = 0; i < count; ++i) list.push_back("dev-cache:d" + std::to_string(i));
    return list;
}

// A context of the desktop application's server over the fixture's index,
// with the given hand-off.
struct AppContext {
    // Opens its own context on the fixture's database file, so rows written through the fixture
    // are visible to it. What sets it apart from the stand-alone server is the app ownership and
    // the hand-off callback, and the callback is moved into the context.
    AppContext(ToolFixture& f, ToolContext::HandOff handOff)
        : context(std::make_shared<ToolContext>(f.database.string(), ScanOwnership::app, test::fixedNow, nullptr,
                                                ToolContext::ScanEnded{}, std::move(handOff))) {}

    // Goes through the registry as a client call does, but with this context instead of the
    // fixture's. It returns the whole ToolResult so that tests can look at isError as well as the
    // payload.
    ToolResult call(const JSONValue& arguments) {
        return ToolRegistry::call("open_reclaim_in_app", arguments, *context, ToolRegistry::defaultDeadlineSeconds);
    }

    std::shared_ptr<ToolContext> context;
};

// Tries both sides of the limit: 201 is rejected as an invalid argument, while 200 gets through to
// the normal answer, which is a refusal because no application is attached. Selector keywords are
// case-sensitive, so the upper-case form is invalid.
TEST(OpenReclaimInApp, AtMost200Selectors) {
    ToolFixture f;
    EXPECT_EQ(test::invalidParams(f, "open_reclaim_in_app", JSONValue{{"selectors", selectorList(201)}}),
              "selectors holds 201 selectors; at most 200 per call");
    const auto payload = test::payloadOf(f, "open_reclaim_in_app", JSONValue{{"selectors", selectorList(200)}});
    EXPECT_EQ(payload["status"], "refused");
    EXPECT_EQ(payload["selectors"].size(), 200u);
    EXPECT_EQ(test::invalidParams(f, "open_reclaim_in_app", JSONValue{{"selectors", {"ALL-DEV-CACHES"}}}),
              "Invalid selector \"ALL-DEV-CACHES\". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or "
              "path:<absolute path>.");
}

// The stand-alone server has no application: it answers at once, without
// resolving the scan, whatever the scan id or the paths.
TEST(OpenReclaimInApp, WithoutTheApplicationItIsRefusedAsNotRunning) {
    ToolFixture f;  // an empty index: resolving any scan would fail
    const JSONValue arguments{{"selectors", {"path:/nowhere/at/all", "all-dev-caches"}}, {"scan_id", "NO-SUCH-SCAN"}};
    const auto payload = test::payloadOf(f, "open_reclaim_in_app", arguments);
    // A refusal is an ordinary payload with a status and a reason, not a tool error. That is how
    // it differs from the invalid arguments above.
    EXPECT_EQ(payload["status"], "refused");
    EXPECT_EQ(payload["opened"], false);
    EXPECT_EQ(payload["reason"], "app_not_running");
    EXPECT_EQ(payload["message"], "Open Velmora to review this plan.");
    // left_out is present even when empty, whereas left_out_count appears only when the list had
    // to be shortened.
    EXPECT_EQ(payload["left_out"], JSONValue::array());
    EXPECT_EQ(payload["selectors"], (JSONValue{"path:/nowhere/at/all", "all-dev-caches"}));
    EXPECT_EQ(payload["note"],
              "Nothing ran. Only the user can run this plan, from the sheet in Velmora. Never claim space was freed.");
    EXPECT_FALSE(payload.contains("plan_id"));
    EXPECT_FALSE(payload.contains("left_out_count"));
}

// The application's planner over the fixture index opens the plan that
// preview_reclaim shows, and nothing on disk changes.
TEST(OpenReclaimInApp, AHandOffOpensThePlanThePreviewShows) {
    ToolFixture f;
    // The files, the index rows, the cache rows and the later selectors are all built from this
    // one resolved home path, so they match as plain strings.
    const std::string h = test::realPath(f.homeFolder.path());
    // Real files of 6000 and 7000 bytes, although the index records 8192 for each. Their exact
    // lengths are compared at the end to show that the hand-off left them alone.
    test::writeFile(h + "/.npm/_cacache/index", std::string(6000, 'c'));
    test::writeFile(h + "/.gradle/caches/lib.jar", std::string(7000, 'g'));
    test::completeScan(f, "C", {{h + "/.npm/_cacache/index", 8192}, {h + "/.gradle/caches/lib.jar", 8192}});
    // The two caches carry different tiers, auto and confirm, so the tier in the answer has to be
    // worked out over a mixed plan.
    DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", h + "/.npm/_cacache", 8192, "auto"));
    DevCacheStore::write(f.writer(), test::cacheRow("C", "Gradle", h + "/.gradle/caches", 8192, "confirm"));

    std::vector<ReclaimHandOffRequest> requests;
    // The lambda captures app by reference while app is still being constructed. That works
    // because it runs only inside app.call, once the context exists. requests is declared first,
    // so it outlives the callback that fills it.
    AppContext app(f, [&](const ReclaimHandOffRequest& request, std::stop_token) {
        requests.push_back(request);
        auto store = app.context->store();
        const auto route = ReclaimHandOffPlanner(*store, f.home()).route(request);
        // The route holds either a plan or a refusal, so the refusal may be dereferenced only
        // after the plan was found missing. The paths left out are passed on in both cases.
        if (route.plan) return ReclaimHandOffAnswer::openedPlan(ReclaimHandOffOpened::from(*route.plan), route.leftOut);
        return ReclaimHandOffAnswer::refused(*route.refusal, route.leftOut);
    });
    const JSONValue arguments{{"selectors", {"dev-cache:npm", "dev-cache:Gradle"}}};
    // The preview runs on the fixture's context and the hand-off on the application's, with the
    // same arguments over the same index. Any difference in the shared keys is therefore a
    // difference in planning.
    const auto preview = test::payloadOf(f, "preview_reclaim", arguments);
    const auto result = app.call(arguments);
    ASSERT_FALSE(result.isError) << result.json().dump();
    const auto& opened = result.payload;

    EXPECT_EQ(opened["status"], "opened");
    EXPECT_EQ(opened["opened"], true);
    EXPECT_EQ(opened["message"], "Velmora opened the plan for the user to review.");
    EXPECT_EQ(opened["scan_id"], "C");
    for (const char* key : {"item_count", "total_bytes", "total_human", "tier", "protected_count"}) {
        EXPECT_EQ(opened[key], preview[key]) << key;
    }
    EXPECT_EQ(opened["item_count"], 2);
    EXPECT_EQ(opened["already_gone_count"], 0);
    EXPECT_FALSE(opened.contains("app"));
    // The callback gets the selectors twice, as the client's text and in parsed form, both in the
    // order given, and with the scan already resolved to "C" although the call named none.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].scanId, "C");
    EXPECT_EQ(requests[0].specs, (std::vector<std::string>{"dev-cache:npm", "dev-cache:Gradle"}));
    EXPECT_EQ(requests[0].selectors,
              (std::vector<ReclaimSelector>{ReclaimSelector::devCache("npm"), ReclaimSelector::devCache("Gradle")}));
    EXPECT_EQ(test::readFile(h + "/.npm/_cacache/index").size(), 6000u);
    EXPECT_EQ(test::readFile(h + "/.gradle/caches/lib.jar").size(), 7000u);

    // A path the scan did not index fails before the application is asked.
    const auto outside = app.call(JSONValue{{"selectors", {"path:" + h + "/never-scanned", "all-dev-caches"}}});
    // One unindexed path fails the whole call, even next to a valid all-dev-caches. The request
    // count staying at 1 shows the callback was not reached.
    EXPECT_TRUE(outside.isError);
    EXPECT_EQ(requests.size(), 1u);
    // So does an unknown scan.
    EXPECT_TRUE(app.call(JSONValue{{"selectors", {"all-dev-caches"}}, {"scan_id", "NO-SUCH-SCAN"}}).isError);
    EXPECT_EQ(requests.size(), 1u);
}

TEST(OpenReclaimInApp, ListsTheFirst50LeftOutAndCountsThemAll) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    // 50 entries fit exactly, so no count is added. At 51 the list is cut to 50 and left_out_count
    // gives the full number.
    for (const int count : {50, 51}) {
        AppContext app(f, [count](const ReclaimHandOffRequest&, std::stop_token) {
            std::vector<ReclaimHandOffLeftOut> leftOut;
            for (int i = 0; i < count; ++i) leftOut.push_back({"/p" + std::to_string(i), "Already gone."});
            // The 42 passed here is the number of seconds that returns in the message as "wait 42
            // s".
            return ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::coolingDown(42), leftOut);
        });
        const auto result = app.call(JSONValue{{"selectors", {"all-dev-caches"}}});
        ASSERT_FALSE(result.isError);
        EXPECT_EQ(result.payload["left_out"].size(), 50u);
        // The list keeps the callback's order, so the last row shown is /p49 and, in the second
        // round, /p50 is the one dropped.
        EXPECT_EQ(result.payload["left_out"][49]["path"], "/p49");
        EXPECT_EQ(result.payload.contains("left_out_count"), count == 51);
        if (count == 51) {
            EXPECT_EQ(result.payload["left_out_count"], 51);
        }
        EXPECT_EQ(result.payload["reason"], "cooling_down");
        EXPECT_EQ(result.payload["message"],
                  "The user closed the last proposed plan. Ask them before proposing again (wait 42 s).");
    }
}

}  // namespace
}  // namespace velmora

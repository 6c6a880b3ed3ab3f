/*
 * Writes a small application, its leftovers and a system library into a temporary folder, and
 * builds removal planners that look at them. The constructor creates the files, so they are in
 * place before any environment or planner is asked for. An environment holds functions, not
 * results: applications, processes, move permission and sizes are looked up when the planner calls
 * them, so a test can change the disk first. The functions for outside registries give empty
 * answers, which keeps the machine's own state out of the results.
 */
#include "AppRemovalFixture.hpp"

#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppTreeFixture.hpp"
#include "Model/ProductConfig.hpp"

namespace velmora::test {

std::string agentPlist(const std::string& label, const std::string& program) {
    return xmlPlist({{"Label", label}, {"Program", program}});
}

AppRemovalFixture::AppRemovalFixture() {
    makeApp(app, xmlPlist({{"CFBundleIdentifier", "com.example.foo"}, {"CFBundleName", "Foo"}}));
    writeFile(app / "Contents/MacOS/Foo", std::string(5'000, 'x'));
    writeFile(library / "Caches/com.example.foo/cache.db", std::string(30'000, 'c'));
    writeFile(library / "Preferences/com.example.foo.plist", xmlPlist({{"Theme", "Dark"}}));
    writeFile(library / "Preferences/ByHost/com.example.foo.0123456789AB.plist", xmlPlist({{"Screen", "1"}}));
    // The agent's program lies inside the bundle, which ties it to the app by more than its label.
    writeFile(library / "LaunchAgents/com.example.foo.agent.plist",
              agentPlist("com.example.foo.agent", (app / "Contents/MacOS/Foo").string()));
    // The report has two JSON lines, and the app is named only in the first.
    writeFile(library / "Logs/DiagnosticReports/x.ips",
              "{\"app_name\":\"Foo\",\"bundleID\":\"com.example.foo\"}\n{\"crash\":true}\n");
    writeFile(systemLibrary / "Caches/com.example.foo/blob", "s");
}

AppRemovalEnvironment AppRemovalFixture::environment() const {
    // The lambda keeps its own copy of the path, so the environment does not point back into the
    // fixture object. The folders themselves still go when the fixture does.
    const std::string appsRoot = apps.string();
    return AppRemovalEnvironment(
        home.string(), ProductConfig::bundleIdentifier(),
        [appsRoot] { return AppRemovalSystem::installedApps(std::vector<std::string>{appsRoot}); },
        [] { return AppRemovalSystem::runningProcesses(); }, [] { return std::set<std::string>{}; },
        [](const std::string&) { return std::optional<AppSigningInfo>{}; },
        [](const std::string&) { return std::optional<std::string>{}; },
        [](const std::string& path) { return AppRemovalSystem::canMove(path); },
        [](const std::string& path) { return AppRemovalSystem::diskSize(path); });
}

AppRemovalPlanner AppRemovalFixture::planner() const {
    return planner(environment());
}

AppRemovalPlanner AppRemovalFixture::planner(AppRemovalEnvironment env) const {
    return AppRemovalPlanner{std::move(env), systemLibrary.string()};
}

AppRemovalRequest AppRemovalFixture::request(const std::string& bundleId, const std::string& name,
                                             std::optional<std::string> path) {
    return AppRemovalRequest{bundleId, name, std::move(path)};
}

}  // namespace velmora::test

// A home folder with one application and what it left in its Library, a
// system library root beside it, and the planner over them with the live
// process table, move check and sizes, and no launch services or signing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

struct AppRemovalFixture {
    TempDir root;
    std::filesystem::path home = root / "home";
    std::filesystem::path systemLibrary = root / "system/Library";
    std::filesystem::path apps = home / "Applications";
    std::filesystem::path app = apps / "Foo.app";
    std::filesystem::path library = home / "Library";

    // Applications/Foo.app (com.example.foo, named Foo) with its caches,
    // two preference files, a launch agent that starts the app's program,
    // a crash report naming it, and the system library's caches of it.
    AppRemovalFixture();

    // The paths of the fixture's leftovers in the user's Library.
    std::string caches() const { return (library / "Caches/com.example.foo").string(); }
    std::string preferences() const { return (library / "Preferences/com.example.foo.plist").string(); }
    std::string hostPreferences() const {
        return (library / "Preferences/ByHost/com.example.foo.0123456789AB.plist").string();
    }
    std::string agent() const { return (library / "LaunchAgents/com.example.foo.agent.plist").string(); }
    std::string report() const { return (library / "Logs/DiagnosticReports/x.ips").string(); }
    std::string systemCaches() const { return (systemLibrary / "Caches/com.example.foo").string(); }

    // The applications found in the fixture's Applications folder.
    AppRemovalEnvironment environment() const;
    AppRemovalPlanner planner() const;
    AppRemovalPlanner planner(AppRemovalEnvironment env) const;
    static AppRemovalRequest request(const std::string& bundleId, const std::string& name,
                                     std::optional<std::string> path);
    AppRemovalRequest fooRequest() const { return request("com.example.foo", "Foo", app.string()); }
};

// A launch agent's property list with a label and a program.
std::string agentPlist(const std::string& label, const std::string& program);

}  // namespace velmora::test

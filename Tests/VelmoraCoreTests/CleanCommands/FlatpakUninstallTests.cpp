// The clean-command executor's Flatpak uninstall: flatpak found by the tool
// locator, run with an argument list, only while the user's installation
// still deploys the id from the item's folder and nothing of it runs, and
// confirmed afterwards. Every refusal leaves the folder and runs nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ExecutorFixture.hpp"
#include "FakeFlatpak.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Error = CleanCommandExecutorError;

constexpr const char* kTiny = "org.example.Tiny";

// The fixture base is built before these members, so their initialisers can use home, base and
// bin. The order among the members counts as well: folder and fake are both built from user. With
// kTiny, folder becomes <home>/.local/share/flatpak/app/org.example.Tiny.
struct FlatpakUninstallTest : ::testing::Test, test::ExecutorFixture {
    std::string user = home + "/.local/share/flatpak";
    std::string folder = user + "/app/" + kTiny;
    test::FakeFlatpak fake{bin, base + "/state", user, home};

    void SetUp() override { fake.install(kTiny); }

    // Each call builds a new executor and points its user installation at the temporary home, so a
    // test can run several removals in a row against the same fake. The command carries the bare
    // name "flatpak", which leaves the tool locator to find the script in bin.
    CleanCommandResult uninstall(const std::vector<std::string>& args, const std::string& path) {
        // The explicit this-> is needed because the local variable hides the fixture method of the
        // same name.
        auto executor = this->executor();
        executor->setFlatpakInstallations(
            FlatpakInstallations::make(PlatformPathRules::system(), home, home + "/.local/share"));
        return executor->execute(CleanCommand::shellCommand("flatpak", args), ReclaimPlanItem::fileURL(path));
    }
    CleanCommandResult uninstall() { return uninstall(FlatpakUninstall::command(kTiny).args, folder); }

    // Turns the expected exception into a value the tests can compare. An exception of another
    // type passes through and fails the test by itself.
    Error refusal(const std::vector<std::string>& args, const std::string& path) {
        try {
            uninstall(args, path);
        } catch (const Error& error) {
            return error;
        }
        // This failure is what marks an uninstall that went through. The error returned below has
        // the kind most callers expect, so the kind check alone would not notice.
        ADD_FAILURE() << "not refused";
        return Error::preconditionFailed("");
    }
    Error refusal() { return refusal(FlatpakUninstall::command(kTiny).args, folder); }

    // Matches the start of each recorded call, so the info and ps checks may run without counting
    // as an uninstall.
    bool uninstallRan() const {
        for (const auto& call : fake.calls()) {
            if (call.starts_with("uninstall")) return true;
        }
        return false;
    }
};

TEST_F(FlatpakUninstallTest, UninstallsAfterTheRechecksAndConfirmsIt) {
    EXPECT_EQ(uninstall(), CleanCommandResult::shellExited(0));
    EXPECT_FALSE(fs::exists(folder));
    // The comparison fixes the order too: location and running state are checked before the
    // uninstall, and the second info call is the confirmation.
    EXPECT_EQ(fake.calls(), (std::vector<std::string>{"info --user --show-location org.example.Tiny",
                                                      "ps --columns=application",
                                                      "uninstall --user --noninteractive org.example.Tiny",
                                                      "info --user --show-location org.example.Tiny"}));
    EXPECT_TRUE(!fs::exists(trashFolder) || fs::is_empty(trashFolder));

    // The same plan again: the re-check finds nothing installed there.
    const auto again = refusal();
    EXPECT_EQ(again.kind(), Error::Kind::preconditionFailed);
    EXPECT_EQ(again.errorDescription(), "org.example.Tiny is no longer installed at " + folder);
}

TEST_F(FlatpakUninstallTest, RefusalsLeaveTheApplicationInstalled) {
    const auto args = FlatpakUninstall::command(kTiny).args;
    // One refusal: prepare sets up the state just before the call, then args and path go to
    // refusal().
    struct Case {
        std::string name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        std::string path;
        std::string message;
    };
    const std::string other = user + "/app/org.example.Other";
    // The cases move from the shape of the command, through the pairing of id and folder, to what
    // flatpak itself reports. "--all" stands where the id belongs and would reach flatpak as an
    // option. For org.example.Other the folder is created but never installed in the fake, which
    // shows that an existing folder is not enough.
    const std::vector<Case> cases{
        {"other arguments",
         [] {},
         {"uninstall", "--system", "--noninteractive", kTiny},
         folder,
         "Refused to run flatpak uninstall --system --noninteractive org.example.Tiny"},
        {"an unsafe id",
         [] {},
         {"uninstall", "--user", "--noninteractive", "--all"},
         folder,
         "Refused to run flatpak uninstall --user --noninteractive --all"},
        {"another folder", [] {}, args, home + "/Applications/org.example.Tiny",
         "Refused to uninstall org.example.Tiny: " + home + "/Applications/org.example.Tiny" +
             " is not its folder in your Flatpak apps"},
        {"another id",
         [] {},
         {"uninstall", "--user", "--noninteractive", "org.example.Other"},
         folder,
         "Refused to uninstall org.example.Other: " + folder + " is not its folder in your Flatpak apps"},
        {"the system installation", [] {}, args, "/var/lib/flatpak/app/org.example.Tiny",
         "org.example.Tiny is installed for every user: only an administrator can remove it"},
        {"not deployed from there",
         [other] { fs::create_directories(other); },
         {"uninstall", "--user", "--noninteractive", "org.example.Other"},
         other,
         "org.example.Other is no longer installed at " + other},
        {"running", [this] { fake.setRunning({kTiny}); }, args, folder, "Quit org.example.Tiny first."},
        {"flatpak ps fails", [this] { fake.failing("ps"); }, args, folder,
         "Could not tell whether org.example.Tiny is running; it was not removed"},
    };
    for (const auto& c : cases) {
        c.prepare();
        const auto error = refusal(c.args, c.path);
        EXPECT_EQ(error.kind(), Error::Kind::preconditionFailed) << c.name;
        EXPECT_EQ(error.errorDescription(), c.message) << c.name;
        // Checks Tiny's deployment in every case, including those that name another id or path.
        EXPECT_TRUE(fs::exists(folder + "/x86_64/stable/active")) << c.name;
        EXPECT_FALSE(uninstallRan()) << c.name;
        // Clears what prepare left behind, so one case's state cannot decide the next. Removing a
        // file that does not exist returns false and does not throw, so both lines can run after
        // every case.
        fs::remove(base + "/state/running");
        fs::remove(base + "/state/fail-ps");
    }
}

TEST_F(FlatpakUninstallTest, AFailingOrMissingFlatpakReportsItself) {
    fake.failing("uninstall");
    const auto failed = refusal();
    // The kind separates a tool that ran and failed from a re-check that stopped it beforehand,
    // which gives preconditionFailed.
    EXPECT_EQ(failed.kind(), Error::Kind::notRemoved);
    EXPECT_EQ(failed.errorDescription(), "flatpak exited with status 1: error: uninstall failed");
    EXPECT_TRUE(fs::exists(folder));

    // A folder the uninstall left deployed is no success.
    fs::remove(base + "/state/fail-uninstall");
    // Replaces the fake with a script whose info always reports the deployment, whose ps lists
    // nothing and whose uninstall exits 0 without doing anything. Both re-checks and the exit
    // status pass, so only the confirmation afterwards can catch it.
    tool("flatpak", "case \"$1\" in info) echo '" + folder + "/x86_64/stable/active' ;; esac; exit 0");
    const auto kept = refusal();
    EXPECT_EQ(kept.kind(), Error::Kind::notRemoved);
    EXPECT_EQ(kept.errorDescription(), "flatpak uninstall finished but org.example.Tiny is still installed");

    // Without flatpak nothing falls back to the Trash.
    fs::remove(bin + "/flatpak");
    const auto missing = refusal();
    EXPECT_EQ(missing.kind(), Error::Kind::toolNotFound);
    EXPECT_TRUE(fs::exists(folder));
}

}  // namespace
}  // namespace velmora

/*
 * Builds fixture project records and serves them through a ProjectsModel whose check, recheck and
 * clock functions are replaced by lambdas. Those lambdas and the world's methods meet in one
 * shared Script: the methods set flags and records under its mutex, and the lambdas wait on or
 * read them under the same mutex. A scene therefore has to be set before the check that should
 * report it, since setting one starts nothing. Rows drawn singly skip the model and go from the
 * same fixture records straight to ProjectRowFacts.
 */
#include "ProjectsWorld.hpp"

#include <condition_variable>
#include <mutex>

#include <fmt/format.h>

#include "Features/Projects/ProjectRowFacts.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "Features/Projects/ProjectsPageController.hpp"

namespace velmora::test {

namespace {

using BuildStatus = ProjectBuildFolder::Status;

const UnusedDate drawnAt = UnusedDate{std::chrono::seconds{1'767'225'600}};  // 2026-01-01

ProjectGitState git(bool remote) {
    ProjectGitState state;
    state.branch = "main";
    if (remote) state.upstream = "origin/main";
    state.hasRemote = remote;
    return state;
}

// Unlisted names get the defaults set before the chain: a ready phase, a remote and no folders.
// "nothing" relies on this, so a misspelt name looks like it instead of failing.
ProjectRecord record(const QString& name) {
    ProjectRecord made;
    made.root = "/home/user/Code/" + name.toStdString();
    made.phase = ProjectRecord::Phase::ready;
    made.git = git(true);
    const auto folder = [&](const std::string& sub, std::int64_t bytes,
                            BuildStatus status = BuildStatus::freeable()) {
        made.folders.push_back({made.root + "/" + sub, bytes, std::move(status)});
    };
    // Each branch changes only what differs from the defaults. Sizes and dates left unset are
    // cases in themselves: "noTotal" has a folder and a commit but no totalBytes.
    if (name == QStringLiteral("sizing")) {
        made.phase = ProjectRecord::Phase::sizing;
        made.git.reset();
        folder("node_modules", 2'000'000'000, BuildStatus::pending());
    } else if (name == QStringLiteral("ready") || name == QStringLiteral("lowerBound")) {
        folder("node_modules", 2'000'000'000);
        made.totalBytes = 5'000'000'000;
        made.lastCommit = drawnAt - std::chrono::hours{24 * 3};
        made.sizeIsLowerBound = name == QStringLiteral("lowerBound");
    } else if (name == QStringLiteral("noTotal")) {
        folder("target", 1'000'000'000);
        made.lastCommit = drawnAt - std::chrono::hours{24 * 40};
    } else if (name == QStringLiteral("unverified")) {
        made.git = ProjectGitState::unverified("git is not installed", {});
        folder("node_modules", 500'000'000, BuildStatus::unchecked());
        made.totalBytes = 900'000'000;
    } else if (name == QStringLiteral("mixed")) {
        auto state = git(false);
        state.changes = 2;
        made.git = state;
        folder("web/node_modules", 1'200'000'000);
        folder("dist", 300'000'000, BuildStatus::tracked());
        folder("target", 800'000'000, BuildStatus::inUse({"cargo (4242)"}));
        made.totalBytes = 3'000'000'000;
        made.lastCommit = drawnAt - std::chrono::hours{24 * 200};
    }
    return made;
}

std::vector<ProjectRecord> sceneRecords(const QString& name, const QStringList& names) {
    std::vector<ProjectRecord> records;
    if (name == QStringLiteral("huge")) {
        for (int i = 0; i < 2000; ++i) {
            ProjectRecord made = record(QStringLiteral("ready"));
            // Padding to four digits keeps name order equal to number order, from repo-0000 to
            // repo-1999.
            made.root = fmt::format("/home/user/Code/repo-{:04}", i);
            // The folder path was built from the old root inside record(), so it must be rewritten
            // whenever root changes. Index 0 exists because "ready" adds exactly one folder.
            made.folders[0].path = made.root + "/node_modules";
            // The product is taken before the remainder, so sizes grow with i: 1,000,000 for the
            // first and 1,000,000 + 7919 * 1999 = 16,830,081 for the last, each one different.
            made.folders[0].bytes = 1'000'000 + 7919LL * i % 100'000'000;
            records.push_back(std::move(made));
        }
        return records;
    }
    // "empty", "loading" and unknown names end here with no records.
    if (name != QStringLiteral("list") && name != QStringLiteral("truncated")) return records;
    for (const auto& shown : names) records.push_back(record(shown));
    for (const char* idle : {"old-site", "thesis"}) {
        ProjectRecord made = record(QStringLiteral("ready"));
        made.root = std::string("/home/user/Code/") + idle;
        made.folders[0].path = made.root + "/node_modules";
        made.folders[0].bytes = 640'000'000;
        made.lastCommit = drawnAt - std::chrono::hours{24 * 400};
        records.push_back(std::move(made));
    }
    return records;
}

}  // namespace

// Held by shared_ptr from the world and from both lambdas, so a callback still running keeps it
// alive. The mutex guards every other field.
struct ProjectsWorld::Script {
    std::mutex mutex;
    std::condition_variable released;
    bool hold = false;
    bool gone = false;
    bool truncated = false;
    bool holdReview = false;
    bool refuseReview = false;
    int checks = 0;
    std::vector<ProjectRecord> records;
};

ProjectsWorld::ProjectsWorld(QObject* parent) : QObject(parent), script_(std::make_shared<Script>()) {
    ProjectsModel::Environment environment;
    // Captures the script and not the world, so the lambda never reaches through a destroyed
    // object.
    environment.check = [script = script_](const std::shared_ptr<IndexStore>&, const std::string&, const std::string&,
                                           const std::function<bool()>& isCancelled, const ProjectsModel::Update&) {
        std::unique_lock lock(script->mutex);
        // Counted before the wait, so a check that is still held already shows in checks().
        ++script->checks;
        // The wait is cut into 20 ms steps because neither a cancellation nor a change of scene
        // notifies the condition; the loop sees both on its next turn. Waiting frees the mutex,
        // which lets scene() get in.
        while (script->hold && !script->gone && !isCancelled())
            script->released.wait_for(lock, std::chrono::milliseconds(20));
        return ProjectScanner::Report{script->records, script->truncated, false, false};
    };
    // One answer covers the whole batch: refuseReview is read under the lock after the wait, so
    // requests are either all refused or all approved.
    environment.recheck = [script = script_](const auto&, const auto&, const auto&, const auto& requests) {
        std::unique_lock lock(script->mutex);
        while (script->holdReview && !script->gone)
            script->released.wait_for(lock, std::chrono::milliseconds(20));
        ProjectBuildRecheck::Result result;
        for (const auto& request : requests) {
            if (script->refuseReview) result.refused.push_back({request.folder, "Already gone"});
            else result.approved.push_back(request.folder);
        }
        return result;
    };
    environment.now = [] { return drawnAt; };
    model_ = std::make_unique<ProjectsModel>(std::move(environment));
}

// Ends every wait before the members are destroyed. The lock is released when this body ends,
// ahead of model_ and then script_ going, so a woken callback can take the mutex and return.
ProjectsWorld::~ProjectsWorld() {
    const std::lock_guard lock(script_->mutex);
    script_->gone = true;
    script_->released.notify_all();
}

QObject* ProjectsWorld::model() const { return model_.get(); }

void ProjectsWorld::scene(const QString& name) {
    const std::lock_guard lock(script_->mutex);
    script_->hold = name == QStringLiteral("loading");
    script_->truncated = name == QStringLiteral("truncated");
    script_->records = sceneRecords(name, names());
}

// Goes straight to the model without the script. A count of 2 gives gone-1 and gone-2; zero or
// less clears the list.
void ProjectsWorld::setLeftOut(int count) {
    std::vector<ProjectBuildRecheck::Refusal> refused;
    for (int i = 1; i <= count; ++i)
        refused.push_back({fmt::format("/home/user/Code/gone-{}/node_modules", i), "Already gone"});
    model_->setLeftOut(std::move(refused));
}

// releaseReview lifts only the hold; refuseReview stays set, so later re-checks of this world
// refuse too.
void ProjectsWorld::holdReview() {
    const std::lock_guard lock(script_->mutex);
    script_->holdReview = true;
    script_->refuseReview = true;
}

void ProjectsWorld::releaseReview() {
    const std::lock_guard lock(script_->mutex);
    script_->holdReview = false;
    script_->released.notify_all();
}

int ProjectsWorld::checks() const {
    const std::lock_guard lock(script_->mutex);
    return script_->checks;
}

// The home must match the root prefix used in record(). An object of another class, or null, is
// left alone.
void ProjectsWorld::attach(QObject* controller) const {
    auto* page = qobject_cast<ProjectsPageController*>(controller);
    if (page == nullptr) return;
    page->setNow([] { return drawnAt; });
    page->setHome("/home/user");
}

QStringList ProjectsWorld::names() const {
    return {QStringLiteral("sizing"), QStringLiteral("ready"), QStringLiteral("noTotal"), QStringLiteral("nothing"),
            QStringLiteral("unverified"), QStringLiteral("lowerBound"), QStringLiteral("mixed")};
}

QVariantMap ProjectsWorld::row(const QString& name) const {
    // The formatter ignores its date and returns fixed text, so the row does not vary with time
    // zone or locale.
    return ProjectRowFacts::row(record(name), drawnAt, "/home/user",
                                [](UnusedDate) { return std::string("Dec 29, 10:00 AM"); });
}

}  // namespace velmora::test

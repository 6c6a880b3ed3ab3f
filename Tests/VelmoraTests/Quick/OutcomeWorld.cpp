// Scripted reclaim sessions for the outcome views.
#include "OutcomeWorld.hpp"

#include "QuickOwnership.hpp"

#include <QFile>

#include "Features/Reclaim/ReclaimOutcomeModel.hpp"
#include "Model/PlatformWords.hpp"
#include "State/ReclaimLedgerSession.hpp"
#include "State/ReclaimSession.hpp"

namespace velmora::test {

namespace {

using Status = ReclaimItemOutcome::Status;

// Removing the directory is the default command; scenes that need another one overwrite it on the
// item just added. The title doubles as the last part of the path.
ReclaimPlanItem item(const std::string& title, std::int64_t size) {
    return {ReclaimPlanItem::fileURL("/home/user/work/" + title), size, ReclaimSafety::confirm,
            CleanCommand::removeDirectory(), ReclaimSource::path(title)};
}

FreeSpaceReading reading(std::int64_t bytes) {
    return {bytes, bytes, Date{}};
}

// Hands every run's settle back at once, with a settled reading equal to the
// run's after reading (its before reading without one).
class SettlingRecorder : public LedgerRecording {
public:
    void attemptRan(const std::string& planId, std::set<std::string>, std::optional<FreeSpaceReading> before,
                    std::optional<FreeSpaceReading> after, OnSettled onSettled) override {
        // Without a before reading there is nothing to measure against, so the run stays
        // unsettled. Otherwise the callback is run inside this call: readings of 10 GB and 10.04
        // GB settle at 10.04 GB.
        if (before && onSettled) onSettled(planId, FreeSpaceMeasurement{*before, after, after ? after : before});
    }
    void indexSettled(const std::string&, ReclaimOutcome) override {}
    void undone(const std::vector<std::string>&, const std::vector<std::string>&) override {}
};

}  // namespace

OutcomeWorld::OutcomeWorld(QObject* parent) : QObject(parent) {}

OutcomeWorld::~OutcomeWorld() {
    // Ledger calls are handed this pool, so its tasks must finish while the sessions and the Trash
    // folder still exist.
    pool_.waitForDone();
}

// Keeps the part of the URL after its last slash, so an item ending in "/target" maps to "target"
// in the world's own Trash folder. With `there` false the URL is still returned but no file is
// made, as after the Trash was emptied.
std::string OutcomeWorld::trashCopy(const std::string& url, bool there) {
    const std::string name = url.substr(url.rfind('/') + 1);
    const QString path = trash_.filePath(QString::fromStdString(name));
    if (there) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("x");
    }
    return ReclaimPlanItem::fileURL(path.toStdString());
}

// Works in stages: the name selects items with their statuses, these become a plan and an outcome,
// and some scenes then report free-space readings to the ledger. An unrecognised name gives a
// session with no items. A new scene may need entries in the item chain, the Trash list and the
// readings chain.
QObject* OutcomeWorld::session(const QString& state) {
    ReclaimLedgerSession::Options options;
    // The index store and the meter handed in are ignored, so the figures come from the scripted
    // readings and not from the real disk.
    options.makeRecorder = [](std::shared_ptr<IndexStore>, FreeSpaceMeter, LedgerRecording::OnRecord) {
        return std::shared_ptr<LedgerRecording>(std::make_shared<SettlingRecorder>());
    };
    options.readSnapshots = [] { return std::optional<int>(3); };
    const std::string name = state.toStdString();
    std::vector<ReclaimPlanItem> items;
    std::vector<Status> statuses;
    // Items and statuses grow together because they are later paired by index. Right after a call,
    // items.back() is the item just added, which is how scenes change its command.
    const auto add = [&](const std::string& title, std::int64_t size, Status status) {
        items.push_back(item(title, size));
        statuses.push_back(std::move(status));
    };
    bool updating = false;
    std::optional<ReclaimUndoResult> undo;
    if (name == "gone") {
        add("old-build", 300'000'000, Status::alreadyGone());
        add("tmp-cache", 120'000'000, Status::alreadyGone());
    } else if (name == "failures") {
        add("target", 4'000'000'000, Status::trashed());
        add("locked.log", 900'000'000, Status::failed("Operation not permitted", true));
        add("repo-worktree", 600'000'000, Status::failed("Refused to run git push", false));
        add("gone.tmp", 50'000'000, Status::alreadyGone());
    } else if (name == "updating") {
        // The sizes are zero because these cleanups are unmeasured. The totals stay marked as
        // updating until finishTotals() is called.
        add("node_modules", 0, Status::cleanedUnmeasured());
        add("target", 0, Status::cleanedUnmeasured());
        updating = true;
    } else if (name == "clone") {
        add("photo-copy.raw", 2'400'000'000, Status::trashed());
        items.back().cleanCommand =
            CleanCommand::duplicate("/home/user/Pictures/photo.raw", DuplicateMode::clone);
        add("video.mov", 1'100'000'000, Status::trashed());
    } else if (name == "undoFailures") {
        // One item came back; six stay in the Trash because something
        // took their places.
        add("a.log", 100'000'000, Status::restored(100'000'000));
        for (int i = 0; i < 6; ++i) add("file-" + std::to_string(i) + ".log", 200'000'000, Status::trashed());
        undo = ReclaimUndoResult{};
        undo->restored.push_back(items[0].path);
        // Starts at 1 to skip the restored a.log, so the six files still in the Trash each get a
        // failure.
        for (std::size_t i = 1; i < items.size(); ++i)
            undo->failed.push_back({items[i].path, "Something is already at this path."});
    } else if (name == "many") {
        // 201 items of 1,000 to 1,200 bytes, which add up to 221,100 bytes.
        for (int i = 0; i < 201; ++i) add("item-" + std::to_string(i), 1000 + i, Status::trashed());
    } else if (name == "markup") {
        // A view that treated this title as rich text would show a bold x in place of the
        // characters themselves.
        add("<b>x</b>", 1000, Status::trashed());
    } else if (name == "trashRun" || name == "trashEmptied") {
        // Both scenes have the same item and the same readings; they differ only in whether the
        // copy in the Trash exists.
        add("talk.webm", 1'070'000'000, Status::trashed());
    } else if (name == "undone") {
        add("talk.webm", 1'070'000'000, Status::restored(1'070'000'000));
        undo = ReclaimUndoResult{};
        undo->restored.push_back(items[0].path);
    } else if (name == "fell") {
        // Although 140 MB went to the Trash, this scene's readings fall from 10,000,000,000 to
        // 9,561,300,000 bytes, so free space ends 438.7 MB lower.
        add("recording.mov", 140'000'000, Status::trashed());
        add("locked.db", 80'000'000, Status::failed("Operation not permitted", true));
    } else if (name == "mixed") {
        // Quick Clean: IDE caches and yarn to the Trash, Go's module cache by its tool.
        add("JetBrains caches", 80'000'000, Status::trashed());
        add("yarn cache", 12'290'000, Status::trashed());
        add("go modcache", 30'110'000, Status::cleaned(30'110'000));
        items.back().cleanCommand = CleanCommand::shellCommand("go", {"clean", "-modcache"});
    } else if (name == "partial") {
        // A 3-copy duplicate group: one copy went to the Trash, the other
        // changed while the sheet waited.
        add("video (copy 2).mp4", 26'214'400, Status::trashed());
        items.back().cleanCommand =
            CleanCommand::duplicate("/home/user/Videos/video.mp4", DuplicateMode::trash);
        add("video (copy 3).mp4", 26'214'400, Status::failed("No longer matches the kept copy", true));
        items.back().cleanCommand =
            CleanCommand::duplicate("/home/user/Videos/video.mp4", DuplicateMode::trash);
    } else if (name == "partialMixed") {
        add("JetBrains caches", 80'000'000, Status::trashed());
        add("go modcache", 30'110'000, Status::cleaned(30'110'000));
        items.back().cleanCommand = CleanCommand::shellCommand("go", {"clean", "-modcache"});
        add("npm cache", 25'170'000, Status::failed("npm exited with status 1", true));
        items.back().cleanCommand = CleanCommand::shellCommand("npm", {"cache", "clean", "--force"});
    } else if (name == "settling" || name == "shortfall") {
        // 1 GB in the Trash and 2 GB removed by a tool make the 3 GB that both scenes claim. Their
        // readings differ: settling shows 2 GB gained, shortfall shows none.
        add("Caches", 1'000'000'000, Status::trashed());
        add("build", 2'000'000'000, Status::cleaned(2'000'000'000));
        items.back().cleanCommand = CleanCommand::shellCommand("tool", {"clean"});
    }
    // Pads the scene's name with zeros to the 12 characters of a UUID's last group: "gone" becomes
    // "00000000gone". Taking the minimum keeps the unsigned subtraction from wrapping for longer
    // names, which are cut to 12. Two sessions of one scene share an id.
    const ReclaimPlan plan{"0D000000-0000-4000-8000-" +
                               std::string(12 - std::min<std::size_t>(12, name.size()), '0') +
                               name.substr(0, 12),
                           "S",
                           Date{},
                           items,
                           {},
                           {}};
    auto session = ReclaimSession::make(plan, std::nullopt, std::move(options));
    ReclaimOutcome outcome("S", {});
    for (std::size_t i = 0; i < items.size(); ++i) outcome.items.push_back({items[i], statuses[i]});
    // Only the first item gets a Trash location here, so each scene listed must put its trashed or
    // restored item first. The file itself is left out when the Trash was emptied or the item was
    // put back.
    if (name == "clone" || name == "failures" || name == "settling" || name == "shortfall" ||
        name == "trashRun" || name == "fell" || name == "trashEmptied" || name == "undone" ||
        name == "mixed" || name == "partial" || name == "partialMixed")
        outcome.trashURLs[items[0].path] =
            trashCopy(items[0].path, name != "trashEmptied" && name != "undone");
    // This scene has two trashed items, so the second needs its own location.
    if (name == "mixed") outcome.trashURLs[items[1].path] = trashCopy(items[1].path, true);
    session->setOutcome(outcome);
    session->setUpdatingTotals(updating);
    session->setUndoResult(undo);
    if (name == "settling") {
        // Readings before and right after: the tool's 2 GB came back, the
        // Trash holds the rest; the settle has not come back.
        ReclaimLedgerSession::Options unsettled;
        unsettled.makeRecorder = [](std::shared_ptr<IndexStore>, FreeSpaceMeter, LedgerRecording::OnRecord) {
            struct Silent : LedgerRecording {
                void attemptRan(const std::string&, std::set<std::string>, std::optional<FreeSpaceReading>,
                                std::optional<FreeSpaceReading>, OnSettled) override {}
                void indexSettled(const std::string&, ReclaimOutcome) override {}
                void undone(const std::vector<std::string>&, const std::vector<std::string>&) override {}
            };
            return std::shared_ptr<LedgerRecording>(std::make_shared<Silent>());
        };
        // The recorder is chosen when a session is made, so this scene replaces its session with
        // one whose recorder never calls back. The outcome has to be set again on the new session;
        // the updating flag and the undo result are not needed, as this scene uses neither.
        session = ReclaimSession::make(plan, std::nullopt, std::move(unsettled));
        session->setOutcome(outcome);
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(12'000'000'000), outcome,
                                     {nullptr, &pool_});
    } else if (name == "trashRun" || name == "trashEmptied" || name == "undone" || name == "partial") {
        // Moving to the Trash frees nothing until it is emptied.
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(10'000'000'000), outcome,
                                     {nullptr, &pool_});
    } else if (name == "partialMixed") {
        // The tool's 30.11 MB came back.
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(10'030'110'000), outcome,
                                     {nullptr, &pool_});
    } else if (name == "mixed") {
        // The tool's 30.11 MB came back, and 9.89 MB that others freed meanwhile.
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(10'040'000'000), outcome,
                                     {nullptr, &pool_});
    } else if (name == "fell") {
        // Something else wrote during the run.
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(9'561'300'000), outcome,
                                     {nullptr, &pool_});
    } else if (name == "shortfall") {
        // Nothing came back of 3 GB: the Trash holds 1 GB, the rest is unexplained.
        session->ledger().attemptRan(plan.id, {}, reading(10'000'000'000), reading(10'000'000'000), outcome,
                                     {nullptr, &pool_});
    }
    // Stored only now, after the settling scene may have swapped the session. The shared pointer
    // in sessions_ keeps it alive, since the caller gets just a raw pointer.
    sessions_.push_back(session);
    return keptByCpp(session.get());
}

void OutcomeWorld::finishTotals(QObject* session) {
    // The cast gives null for a null pointer or an object of another type, and the call then does
    // nothing.
    auto* typed = qobject_cast<ReclaimSession*>(session);
    if (typed) typed->setUpdatingTotals(false);
}

void OutcomeWorld::useMacWords(QObject* model) {
    if (auto* typed = qobject_cast<ReclaimOutcomeModel*>(model)) typed->setWords(PlatformWords::macOS());
}

}  // namespace velmora::test

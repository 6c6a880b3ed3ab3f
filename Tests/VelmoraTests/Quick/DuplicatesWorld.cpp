// The Duplicates views' scenes.
#include "DuplicatesWorld.hpp"

#include <condition_variable>
#include <mutex>

#include "../Features/Duplicates/DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicateGroupListModel.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "PlantedNamesWorld.hpp"

namespace velmora::test {

namespace {

const auto drawnAt = std::chrono::system_clock::time_point{std::chrono::hours{24 * 20000}};

// The cast to microseconds loses nothing, as the offsets are whole days: 3 gives day 19,997 of the
// clock, against day 20,000 for the fixed time.
Date daysBefore(int days) {
    return std::chrono::time_point_cast<std::chrono::microseconds>(drawnAt - std::chrono::hours{24 * days});
}

DuplicateSearchResult rows() {
    auto threeSet = duplicateGroup(
        "set3", {duplicateCopy({duplicateFile("/home/u/Videos/trip.mov", 1, 1)}),
                 duplicateCopy({duplicateFile("/home/u/Backup/trip.mov", 1, 2, 7),
                                duplicateFile("/home/u/Backup/trip copy.mov", 1, 3, 7),
                                duplicateFile("/home/u/Backup/trip 2.mov", 1, 4, 7)})},
        true);
    // Only two files are given dates here, one an added date and the other a modified date, so
    // that rows with either kind stand beside rows with neither set here.
    threeSet.copies[0].files[0].addedAt = daysBefore(3);
    threeSet.copies[1].files[0].modifiedAt = daysBefore(40);
    auto twoSets = duplicateGroup("sets2", {duplicateCopy({duplicateFile("/home/u/a/disk.img", 1, 10, 8),
                                                          duplicateFile("/home/u/a/disk2.img", 1, 11, 8)}),
                                            duplicateCopy({duplicateFile("/home/u/b/disk.img", 1, 12, 9),
                                                           duplicateFile("/home/u/b/disk2.img", 1, 13, 9)})});
    auto eligible = singleFileGroup("eligible", {"/home/u/Docs/report.pdf", "/home/u/Downloads/report.pdf"}, true);
    eligible.copies[1].files[0].privateSize = 0;  // shares all its blocks: frees nothing
    eligible.copies[1].files[0].mayShareBlocks = true;
    auto trashOnly = singleFileGroup("trash", {"/home/u/Music/song.flac", "/media/usb/song.flac"}, false);
    trashOnly.copies[1].files[0].device = 2;  // the USB drive
    auto markup = singleFileGroup("markup", {"/home/u/<b>x.txt", "/home/u/copy/<b>x.txt"}, false);
    return duplicateResult("A", {threeSet, twoSets, eligible, trashOnly, markup});
}

DuplicateSearchResult huge() {
    std::vector<DuplicateGroup> groups;
    groups.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        // The number goes into the group's id and into both paths, which keeps the 5,000 groups
        // distinct.
        const auto id = "g" + std::to_string(i);
        groups.push_back(singleFileGroup(id, {"/home/u/a/" + id + ".bin", "/home/u/b/" + id + ".bin"}));
    }
    return duplicateResult("A", std::move(groups));
}

// One pair per planted name that is UTF-8 (everyPlantedName), in two
// folders, and a swap file left over under each name. (The copies' lines
// carry their paths as Qt strings, which cannot hold other bytes.)
DuplicateSearchResult planted() {
    std::vector<DuplicateGroup> groups;
    std::vector<DuplicateLeftover> leftovers;
    int at = 0;
    for (const auto& name : everyPlantedName()) {
        // Converting to a Qt string replaces bytes that are not valid UTF-8, so such a name does
        // not come back equal and is left out. The counter moves only for names that are kept, so
        // the ids run without gaps.
        if (QString::fromStdString(name).toStdString() != name) continue;
        groups.push_back(
            singleFileGroup("planted" + std::to_string(at++), {"/home/u/a/" + name, "/home/u/b/" + name}));
        leftovers.push_back({"/home/u/a/." + name + ".velmora-swap", "/home/u/a/" + name,
                             DuplicateLeftover::Kind::orphan, 2'000'000});
    }
    auto result = duplicateResult("A", std::move(groups));
    result.leftovers = std::move(leftovers);
    return result;
}

}  // namespace

// Searches wait here until the world goes.
struct DuplicatesWorld::Hold {
    std::mutex lock;
    std::condition_variable released;
    bool done = false;
};

DuplicatesWorld::DuplicatesWorld(QObject* parent) : QObject(parent), hold_(std::make_shared<Hold>()) {
    DuplicatesEnvironment environment;
    // The store is ignored, which is why the "progress" scene can pass a null one.
    environment.candidates = [](const std::shared_ptr<IndexStore>&, const std::string&,
                                const DuplicateCandidates::Options&) {
        return std::vector<DuplicateCandidate>{};
    };
    environment.find = [hold = hold_](const std::string&, const std::vector<DuplicateCandidate>&,
                                      const std::function<bool()>&,
                                      const std::function<void(const DuplicateSearchProgress&)>& progress) {
        // Reported before the wait, so the view has something to draw: 400 MB of 1,000 MB, which
        // is 40 percent.
        progress({DuplicateSearchProgress::Stage::hashing, 400'000'000, 1'000'000'000});
        std::unique_lock guard(hold->lock);
        // The predicate guards against spurious wakeups and against a release that came before the
        // wait began. Nothing but the flag ends this wait, and the search then returns no result.
        hold->released.wait(guard, [&] { return hold->done; });
        return std::optional<DuplicateSearchResult>();
    };
    environment.cleanupBusy = [] { return false; };
    environment.openFiles = std::make_shared<NoOpenFiles>();
    model_ = std::make_unique<DuplicatesModel>(std::move(environment));
}

// The guard is released at the end of this body, before the members are destroyed, so a waiting
// search can take the lock and leave. The model is declared after the hold and therefore goes
// first.
DuplicatesWorld::~DuplicatesWorld() {
    const std::lock_guard guard(hold_->lock);
    hold_->done = true;
    hold_->released.notify_all();
}

QObject* DuplicatesWorld::model() const { return model_.get(); }

void DuplicatesWorld::scene(const QString& name) {
    if (name == QStringLiteral("progress")) {
        // Returns before the clearing below; no result is set, and the search stays at its hashing
        // report.
        model_->searchIfNeeded(nullptr, "A", true);
        return;
    }
    model_->setScanId(std::string("A"));
    model_->setSelection({});
    model_->setChoices({});
    // Works on a copy, because toggling changes the set being walked. Toggling the open ids closes
    // them, so the toggles further down can be relied on to open.
    for (const auto& id : std::set<std::string>(model_->expanded())) model_->toggleExpanded(id);
    if (name == QStringLiteral("huge")) {
        model_->setResult(huge());
    } else if (name == QStringLiteral("planted")) {
        model_->setResult(planted());
        for (const auto& group : model_->result()->groups) model_->toggleExpanded(group.id);
    } else if (name == QStringLiteral("empty")) {
        model_->setResult(duplicateResult("A", {}));
    } else if (name == QStringLiteral("swaps")) {
        auto result = duplicateResult("A", {singleFileGroup("pair", {"/home/u/Music/mix.wav", "/home/u/Old/mix.wav"})});
        result.leftovers = {{"/home/u/Videos/.trip.mov.velmora-swap", "/home/u/Videos/trip.mov",
                             DuplicateLeftover::Kind::orphan, 2'000'000},
                            {"/home/u/Videos/.clip.mov.velmora-swap", "/home/u/Videos/clip.mov",
                             DuplicateLeftover::Kind::unknown, 2'000'000}};
        model_->setResult(std::move(result));
    } else {
        // The names "rows", "expanded" and "bar" end here, and so does an unknown one.
        model_->setResult(rows());
    }
    if (name == QStringLiteral("expanded")) {
        for (const char* id : {"set3", "eligible", "trash"}) model_->toggleExpanded(id);
    }
    if (name == QStringLiteral("bar")) {
        model_->setSelection({"set3", "trash"});
        // The paths belong to the two picked groups: two files of the second copy in "set3" and
        // the USB file in "trash". They have to match the paths in rows() exactly.
        model_->setSkipped({{"/home/u/Backup/trip copy.mov", "In use by Slack"},
                            {"/home/u/Backup/trip 2.mov", "In use by Code"},
                            {"/media/usb/song.flac", "On another volume than the kept copy"}});
    }
}

void DuplicatesWorld::attach(QObject* listModel) {
    auto* list = qobject_cast<DuplicateGroupListModel*>(listModel);
    if (list == nullptr) return;
    // Home and clock are set before the model, so they are in place when the list first gets its
    // groups. An object of another type is left alone.
    list->setHome("/home/u");
    list->setNow([] { return drawnAt; });
    list->setModel(model_.get());
}

int DuplicatesWorld::selectedCount() const { return static_cast<int>(model_->selection().size()); }

// Call it after a scene that sets a result, since the result is dereferenced straight away. An
// unknown group id gives an empty string.
QString DuplicatesWorld::keptOf(const QString& groupId) const {
    for (const auto& group : model_->result()->groups) {
        if (group.id == groupId.toStdString()) return QString::fromStdString(model_->choice(group).keep);
    }
    return {};
}

QString DuplicatesWorld::modeOf(const QString& groupId) const {
    for (const auto& group : model_->result()->groups) {
        if (group.id == groupId.toStdString()) return QString::fromStdString(std::string(rawValue(model_->choice(group).mode)));
    }
    return {};
}

}  // namespace velmora::test

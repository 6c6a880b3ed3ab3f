// The Duplicates views' scenes.
#include "DuplicatesWorld.hpp"

#include "../Features/Duplicates/DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicateGroupListModel.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"

namespace velmora::test {

namespace {

const auto drawnAt = std::chrono::system_clock::time_point{std::chrono::hours{24 * 20000}};

Date daysBefore(int days) {
    return std::chrono::time_point_cast<std::chrono::microseconds>(drawnAt - std::chrono::hours{24 * days});
}

DuplicateSearchResult rows() {
    auto threeSet = duplicateGroup(
        "set3", {duplicateCopy({duplicateFile("/home/u/Movies/trip.mov", 1, 1)}),
                 duplicateCopy({duplicateFile("/home/u/Backup/trip.mov", 1, 2, 7),
                                duplicateFile("/home/u/Backup/trip copy.mov", 1, 3, 7),
                                duplicateFile("/home/u/Backup/trip 2.mov", 1, 4, 7)})},
        true);
    threeSet.copies[0].files[0].addedAt = daysBefore(3);
    threeSet.copies[1].files[0].modifiedAt = daysBefore(40);
    auto twoSets = duplicateGroup("sets2", {duplicateCopy({duplicateFile("/home/u/a/disk.img", 1, 10, 8),
                                                          duplicateFile("/home/u/a/disk2.img", 1, 11, 8)}),
                                            duplicateCopy({duplicateFile("/home/u/b/disk.img", 1, 12, 9),
                                                           duplicateFile("/home/u/b/disk2.img", 1, 13, 9)})});
    auto eligible = singleFileGroup("eligible", {"/home/u/Docs/report.pdf", "/home/u/Downloads/report.pdf"}, true);
    eligible.copies[1].files[0].privateSize = 0;  // shares all its blocks: frees nothing
    auto trashOnly = singleFileGroup("trash", {"/home/u/Music/song.flac", "/media/usb/song.flac"}, false);
    auto markup = singleFileGroup("markup", {"/home/u/<b>x</b>", "/home/u/copy/<b>x</b>"}, false);
    return duplicateResult("A", {threeSet, twoSets, eligible, trashOnly, markup});
}

DuplicateSearchResult huge() {
    std::vector<DuplicateGroup> groups;
    groups.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        const auto id = "g" + std::to_string(i);
        groups.push_back(singleFileGroup(id, {"/home/u/a/" + id + ".bin", "/home/u/b/" + id + ".bin"}));
    }
    return duplicateResult("A", std::move(groups));
}

}  // namespace

DuplicatesWorld::DuplicatesWorld(QObject* parent)
    : QObject(parent), model_(std::make_unique<DuplicatesModel>(DuplicatesEnvironment{})) {}

DuplicatesWorld::~DuplicatesWorld() = default;

QObject* DuplicatesWorld::model() const { return model_.get(); }

void DuplicatesWorld::scene(const QString& name) {
    model_->setScanId(std::string("A"));
    model_->setSelection({});
    model_->setChoices({});
    model_->setResult(name == "huge" ? huge() : rows());
}

void DuplicatesWorld::attach(QObject* listModel) {
    auto* list = qobject_cast<DuplicateGroupListModel*>(listModel);
    if (list == nullptr) return;
    list->setHome("/home/u");
    list->setNow([] { return drawnAt; });
    list->setModel(model_.get());
}

int DuplicatesWorld::selectedCount() const { return static_cast<int>(model_->selection().size()); }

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

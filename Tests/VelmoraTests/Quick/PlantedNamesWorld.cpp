// Files and a plan under names that would show something other than themselves.
#include "PlantedNamesWorld.hpp"

#include "../ReclaimFakes.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/Date.hpp"
#include "PlantedNames.hpp"
#include "QuickOwnership.hpp"
#include "State/ReclaimSession.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

namespace {

std::string plantedPath(const QString& folder, const PlantedName& planted) {
    return folder.toStdString() + "/" + planted.name;
}

}  // namespace

PlantedNamesWorld::PlantedNamesWorld(QObject* parent) : QObject(parent) {}

PlantedNamesWorld::~PlantedNamesWorld() = default;

QStringList PlantedNamesWorld::shown() const {
    QStringList out;
    for (const auto& planted : plantedNames()) out << QString::fromStdString(planted.shown);
    return out;
}

void PlantedNamesWorld::addFiles(QObject* toolbarWorld, const QString& id, const QString& folder,
                                 double bytes) {
    auto* world = qobject_cast<ToolbarWorld*>(toolbarWorld);
    if (world == nullptr) return;
    std::vector<ScanRecord> records;
    auto size = static_cast<std::int64_t>(bytes);
    for (const auto& planted : plantedNames()) {
        ScanRecord record;
        record.path = plantedPath(folder, planted);
        // Identities of their own, apart from those the world gives its files.
        ++files_;
        record.fileResourceIdentifier = {0xEE, static_cast<std::uint8_t>(files_ & 0xff),
                                         static_cast<std::uint8_t>(files_ >> 8)};
        record.size = size;
        record.allocSize = size;
        record.linkCount = 1;
        record.isRegularFile = true;
        record.scanId = id.toStdString();
        record.category = "Other";
        record.addedAt = Date{std::chrono::seconds{1'700'000'000}};
        records.push_back(std::move(record));
        size -= size / 10;
    }
    ScanRecordStore::write(world->store(), records);
}

QObject* PlantedNamesWorld::session(const QString& folder) {
    ReclaimPlan plan{"5B000000-0000-4000-8000-0000000000E1",
                     "SHEET",
                     std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'100)),
                     {},
                     {},
                     {}};
    std::int64_t size = 90'000'000;
    for (const auto& planted : plantedNames()) {
        plan.items.push_back(trashItem(plantedPath(folder, planted), size));
        size -= 7'000'000;
    }
    const auto& names = plantedNames();
    plan.alreadyGone.push_back(trashItem(plantedPath(folder, names[4]) + ".old", 4'000'000));
    const std::string held = plantedPath(folder, names[5]) + " kept";
    plan.protectedItems.push_back({trashItem(held, 3'000'000), held, "Protected"});
    auto made = ReclaimSession::make(plan);
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

}  // namespace velmora::test

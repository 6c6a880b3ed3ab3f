// The index compaction model.
#include "State/IndexMaintenanceModel.hpp"

namespace velmora {

IndexMaintenanceModel::IndexMaintenanceModel(std::shared_ptr<IndexStore> store, QObject* parent)
    : QObject(parent), store_(std::move(store)), maintenance_(*store_, IndexCompactThresholds::standard(), 10.0) {}

}  // namespace velmora

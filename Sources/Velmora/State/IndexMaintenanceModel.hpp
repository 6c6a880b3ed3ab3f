// The Index settings' compaction model: the maintenance over the index with
// the standard thresholds and a 10-second lock wait, in its loading phase
// until the settings page reads the figures.
#pragma once

#include <memory>

#include <QObject>

#include "IndexStore/IndexMaintenance.hpp"

namespace velmora {

class IndexMaintenanceModel : public QObject {
    Q_OBJECT

public:
    enum class Phase { loading, ready };

    explicit IndexMaintenanceModel(std::shared_ptr<IndexStore> store, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    const IndexMaintenance& maintenance() const { return maintenance_; }

private:
    std::shared_ptr<IndexStore> store_;
    IndexMaintenance maintenance_;
    Phase phase_ = Phase::loading;
};

}  // namespace velmora

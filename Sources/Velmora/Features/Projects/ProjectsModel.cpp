// The shared Projects model's fields.
#include "Features/Projects/ProjectsModel.hpp"

namespace velmora {

ProjectsModel& ProjectsModel::shared() {
    static ProjectsModel* model = new ProjectsModel();  // lives as long as the process
    return *model;
}

void ProjectsModel::setScanId(std::optional<std::string> value) {
    if (scanId_ == value) return;
    scanId_ = std::move(value);
    Q_EMIT scanIdChanged();
}

void ProjectsModel::setRecords(std::vector<ProjectRecord> value) {
    if (records_ == value) return;
    records_ = std::move(value);
    Q_EMIT recordsChanged();
}

}  // namespace velmora

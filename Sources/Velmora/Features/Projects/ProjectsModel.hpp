// The Projects page's shared model, kept for the life of the process: the
// scan its records belong to and the project records. The sidebar's badge
// reads it whether or not the page is shown. Main thread only; every field
// notifies only on a real change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Projects/ProjectRecord.hpp"

namespace velmora {

class ProjectsModel : public QObject {
    Q_OBJECT

public:
    explicit ProjectsModel(QObject* parent = nullptr) : QObject(parent) {}
    static ProjectsModel& shared();

    const std::optional<std::string>& scanId() const { return scanId_; }
    void setScanId(std::optional<std::string> value);
    const std::vector<ProjectRecord>& records() const { return records_; }
    void setRecords(std::vector<ProjectRecord> value);

Q_SIGNALS:
    void scanIdChanged();
    void recordsChanged();

private:
    std::optional<std::string> scanId_;
    std::vector<ProjectRecord> records_;
};

}  // namespace velmora

// The shared Duplicates model's fields.
#include "Features/Duplicates/DuplicatesModel.hpp"

namespace velmora {

DuplicatesModel& DuplicatesModel::shared() {
    static DuplicatesModel* model = new DuplicatesModel();  // lives as long as the process
    return *model;
}

void DuplicatesModel::setScanId(std::optional<std::string> value) {
    if (scanId_ == value) return;
    scanId_ = std::move(value);
    Q_EMIT scanIdChanged();
}

void DuplicatesModel::setResult(std::optional<DuplicateSearchResult> value) {
    if (result_ == value) return;
    result_ = std::move(value);
    Q_EMIT resultChanged();
}

void DuplicatesModel::setChoices(std::map<std::string, DuplicateChoice> value) {
    if (choices_ == value) return;
    choices_ = std::move(value);
    Q_EMIT choicesChanged();
}

void DuplicatesModel::choose(const std::string& groupId, DuplicateChoice choice) {
    auto choices = choices_;
    choices[groupId] = std::move(choice);
    setChoices(std::move(choices));
}

}  // namespace velmora

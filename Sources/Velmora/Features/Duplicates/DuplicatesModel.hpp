// The Duplicates page's shared model, kept for the life of the process so
// that a search outlives its page: the scan the search ran on, its result and
// the copy the user keeps per group. The sidebar's badge reads it whether or
// not the page is shown. Main thread only; every field notifies only on a
// real change.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <QObject>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"

namespace velmora {

class DuplicatesModel : public QObject {
    Q_OBJECT

public:
    explicit DuplicatesModel(QObject* parent = nullptr) : QObject(parent) {}
    static DuplicatesModel& shared();

    const std::optional<std::string>& scanId() const { return scanId_; }
    void setScanId(std::optional<std::string> value);
    const std::optional<DuplicateSearchResult>& result() const { return result_; }
    void setResult(std::optional<DuplicateSearchResult> value);
    // The user's choice per group id; a group without one keeps its default.
    const std::map<std::string, DuplicateChoice>& choices() const { return choices_; }
    void setChoices(std::map<std::string, DuplicateChoice> value);
    void choose(const std::string& groupId, DuplicateChoice choice);

Q_SIGNALS:
    void scanIdChanged();
    void resultChanged();
    void choicesChanged();

private:
    std::optional<std::string> scanId_;
    std::optional<DuplicateSearchResult> result_;
    std::map<std::string, DuplicateChoice> choices_;
};

}  // namespace velmora

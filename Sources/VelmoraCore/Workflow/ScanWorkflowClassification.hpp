// The classification half of a scan as the workflow uses it: the record
// annotator each walk gives every record (category and owning application)
// and the per-application totals computed after the walk.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

struct ScanWorkflowClassification {
    using AnnotatorFactory = std::function<std::shared_ptr<const ScanRecordAnnotator>()>;
    // Stores the scan's application totals and returns how many there are;
    // `progress` receives the rows done.
    using AppRollups = std::function<long long(IndexStore& store, const std::string& scanId,
                                               const std::function<void(long long rowsDone)>& progress)>;

    AnnotatorFactory makeAnnotator;  // no annotator when empty or when it returns none
    AppRollups computeAppRollups;    // no totals (0) when empty

    // The record annotator and the application rollup engine with their
    // default application resolver: what every program uses.
    static ScanWorkflowClassification standard();
};

}  // namespace velmora

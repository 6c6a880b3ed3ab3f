#include "Workflow/ScanWorkflowClassification.hpp"

#include "Apps/AppRollupEngine.hpp"

namespace velmora {

ScanWorkflowClassification ScanWorkflowClassification::standard() {
    ScanWorkflowClassification classification;
    // One annotator per walk, with its own cache of application bundles.
    classification.makeAnnotator = [] { return std::make_shared<const ScanRecordAnnotator>(); };
    classification.computeAppRollups = [](IndexStore& store, const std::string& scanId,
                                          const std::function<void(long long)>& progress) {
        return AppRollupEngine(store).computeRollups(scanId, progress);
    };
    return classification;
}

}  // namespace velmora

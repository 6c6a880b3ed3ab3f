#include "Workflow/ScanWorkflowClassification.hpp"

namespace velmora {

ScanWorkflowClassification ScanWorkflowClassification::standard() {
    return {};
}

}  // namespace velmora

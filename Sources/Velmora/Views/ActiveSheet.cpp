// The active sheet's identity.
#include "Views/ActiveSheet.hpp"

namespace velmora {

// Visits the sheet's variant and joins a prefix for its kind to its content's id, so a Plan and an
// AppRemoval with the same plan id stay distinct.
std::string ActiveSheet::id() const {
    struct Visitor {
        std::string operator()(const Plan& sheet) const { return "plan-" + sheet.plan.id; }
        std::string operator()(const CategorySheet& sheet) const {
            // The enumerator's number, so value 2 gives "category-2" and renumbering the enum
            // changes the id.
            return "category-" + std::to_string(static_cast<int>(sheet.category));
        }
        std::string operator()(const App& sheet) const { return "app-" + sheet.app.bundleId; }
        std::string operator()(const AppRemoval& sheet) const { return "removal-" + sheet.plan.id; }
        std::string operator()(const Drives&) const { return "drives"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace velmora

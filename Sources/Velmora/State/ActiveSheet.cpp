// The active sheet's identity.
#include "State/ActiveSheet.hpp"

#include "Model/UUIDText.hpp"

namespace velmora {

std::string ActiveSheet::id() const {
    struct Visitor {
        std::string operator()(const Plan& sheet) const { return "plan-" + upperCaseUUIDText(sheet.plan.id); }
        std::string operator()(const CategorySheet& sheet) const {
            return "category-" + std::string(Categories::rawValue(sheet.category));
        }
        std::string operator()(const App& sheet) const { return "app-" + sheet.app.bundleId; }
        std::string operator()(const AppRemoval& sheet) const { return "appremoval-" + upperCaseUUIDText(sheet.plan.id); }
        std::string operator()(const Drives&) const { return "drives"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace velmora

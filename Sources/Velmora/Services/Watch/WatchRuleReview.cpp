// A rule's review: the window and its section.
#include "Services/Watch/WatchRuleReview.hpp"

#include "Services/Watch/WatchWindowing.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::WatchRuleReview {

void open(const std::string&, VelmoraAppState& state) {
    WatchWindowing::shared().showMainWindow();
    state.setSelectedTab(AppTab::devCaches);
}

}  // namespace velmora::WatchRuleReview

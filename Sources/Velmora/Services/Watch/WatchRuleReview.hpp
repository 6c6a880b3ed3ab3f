// The review of a watch rule from a notice: the main window on the Dev
// Caches page. Its plan and the page's focus come with the rules' model.
#pragma once

#include <string>

namespace velmora {

class VelmoraAppState;

namespace WatchRuleReview {

void open(const std::string& source, VelmoraAppState& state);

}  // namespace WatchRuleReview

}  // namespace velmora

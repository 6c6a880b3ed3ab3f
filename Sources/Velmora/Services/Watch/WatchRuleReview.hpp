// The review of a watch rule: from a notice, its toast or the tray, the main
// window on the Dev Caches page with the rule's plan open in the reclaim
// sheet; from the sheet's confirmation line, the page focused on the rule's
// group with the sheet closed.
#pragma once

#include <string>

namespace velmora {

class VelmoraAppState;

namespace WatchRuleReview {

// Shows the main window and Dev Caches; with a current scan, focuses the
// source and builds its plan on the worker pool, which opens when it lands
// (noting the bytes left to confirm) unless another scan is current by then.
void open(const std::string& source, VelmoraAppState& state);
// Closes any sheet, selects Dev Caches and focuses the source; the window is left alone.
void openGroup(const std::string& source, VelmoraAppState& state);

}  // namespace WatchRuleReview

}  // namespace velmora

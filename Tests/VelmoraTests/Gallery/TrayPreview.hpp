// The tray icon alone, as the application paints it for one moment of a scan,
// for scripts/screenshots.sh to photograph in a real tray.
#pragma once

namespace velmora::test::TrayPreview {

// `look` is "idle" or a scan's fraction ("0", "0.5", "1"); runs until killed.
// Answers 64 for a look it cannot read.
int run(const char* look);

}  // namespace velmora::test::TrayPreview

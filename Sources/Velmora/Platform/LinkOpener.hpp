// Hands a link (an AI client's install link, such as cursor://…) to the
// desktop's opener, xdg-open, and waits for its answer: xdg-open exits with 0
// once an application took the link, and with another status when none here
// handles its scheme or the opener could not run it. An opener still running
// at the time-out has handed the link on (its handler runs in the foreground)
// and counts as having opened it. No shell reads the link.
//
// Threading: blocks the calling thread for at most the time-out and the stop
// after it; run it off the GUI thread.
#pragma once

#include <string>

namespace velmora {

namespace LinkOpener {

constexpr double timeoutSeconds = 10;

// Whether the link was opened; false without xdg-open on the PATH.
bool open(const std::string& url, double timeout = timeoutSeconds);

}  // namespace LinkOpener

}  // namespace velmora

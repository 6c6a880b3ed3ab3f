// The application's diagnostics: one line each to the system log (category
// "app") and to standard error ("Velmora [info] message"), so that a run from a
// terminal or a test sees what the application did.
#pragma once

#include <string_view>

namespace velmora {

namespace AppLog {
void info(std::string_view message);
void error(std::string_view message);
}  // namespace AppLog

}  // namespace velmora

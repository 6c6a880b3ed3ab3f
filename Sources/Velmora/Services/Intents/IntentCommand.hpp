// "Velmora --intent <name>": asks the running application (starting it in
// the background through the session bus when it can) for one shortcut
// intent's answer and prints it. A plain bus client: no index, no window.
// Exit status 0 with the answer, 1 when nothing answers, 2 for a name that
// is not one of the four (the list is printed).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora::IntentCommand {

inline constexpr const char* flag = "--intent";
// Longer than the answer's wait for the index plus its work (the bus's own default is 25 s).
inline constexpr int callTimeoutMs = 60'000;

bool requested(const std::vector<std::string>& arguments);
int run(const std::vector<std::string>& arguments, const std::string& appId, std::ostream& out,
        std::ostream& err);

}  // namespace velmora::IntentCommand

/*
 * Compares the process name with the candidates, both lowered, and then searches the path for the
 * fragments; one hit of either kind is enough. The built-in matchers are function-local statics,
 * built on first use and returned by reference.
 */
#include "DevCaches/DetectorBase/ProcessMatcher.hpp"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of non-ASCII names can give.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool ProcessMatcher::matches(std::string_view name, std::string_view path) const {
    const std::string lowName = lowered(name);
    for (const auto& candidate : names) {
        if (lowered(candidate) == lowName) return true;
    }
    for (const auto& fragment : pathFragments) {
        // An empty fragment would be found in any path and so match every process.
        if (path.find(fragment) != std::string_view::npos) return true;
    }
    return false;
}

const ProcessMatcher& ProcessMatcher::codex() {
    static const ProcessMatcher m{{"codex"}, {"/Codex.app/Contents/"}};
    return m;
}

const ProcessMatcher& ProcessMatcher::cursor() {
    static const ProcessMatcher m{{"Cursor"}, {"/Cursor.app/Contents/MacOS/"}};
    return m;
}

const ProcessMatcher& ProcessMatcher::vsCode() {
    static const ProcessMatcher m{{"Code"}, {"/Visual Studio Code.app/Contents/MacOS/"}};
    return m;
}

const ProcessMatcher& ProcessMatcher::ollama() {
    static const ProcessMatcher m{{"ollama", "Ollama"}, {"/Ollama.app/Contents/"}};
    return m;
}

}  // namespace velmora

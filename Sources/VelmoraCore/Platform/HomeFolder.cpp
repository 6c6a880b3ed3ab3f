/*
 * Takes the home folder from the environment first, then from the password database, and falls
 * back to "/" when neither gives an absolute path.
 */
#include "Platform/HomeFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace velmora {

namespace {

// "/home/u//" becomes "/home/u", while "//" stops at "/".
std::string trimTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace

std::string HomeFolder::path() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return trimTrailingSlashes(home);
    }
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with `found` left null. The strings point into `buffer`, so
    // the result is copied out before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return trimTrailingSlashes(found->pw_dir);
    }
    return "/";
}

}  // namespace velmora

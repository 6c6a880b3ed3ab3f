// Runs curl_global_init once for the process.
#include "Platform/NetworkLibrary.hpp"

#include <curl/curl.h>

#include <mutex>

namespace velmora {

void NetworkLibrary::initialize() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace velmora

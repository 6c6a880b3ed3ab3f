/*
 * Builds the product's addresses from values the build supplies as macros, adding the https scheme
 * and the fixed paths at each call.
 */
#include "Model/ProductConfig.hpp"

namespace velmora {

namespace {

// None of the five macros has a fallback here, so a build that leaves one undefined does not
// compile.
constexpr const char* kBundleIdentifier = VELMORA_BUNDLE_IDENTIFIER;
constexpr const char* kDomain = VELMORA_DOMAIN;
constexpr const char* kDownloadHost = VELMORA_UPDATE_HOST;
constexpr const char* kServiceHost = VELMORA_SUPPORT_HOST;
constexpr const char* kSupportEmail = VELMORA_SUPPORT_EMAIL;

// Nothing is put between host and path, so a path must bring its own leading slash; an empty one
// leaves the bare host.
std::string https(const std::string& host, const std::string& path) {
    return "https://" + host + path;
}

}  // namespace

std::string ProductConfig::bundleIdentifier() {
    return kBundleIdentifier;
}
std::string ProductConfig::domain() {
    return kDomain;
}
std::string ProductConfig::siteURL() {
    return https(kDomain, "");
}
std::string ProductConfig::appcastURL() {
    return https(kDownloadHost, "/appcast.xml");
}
std::string ProductConfig::latestDownloadURL() {
    return https(kDownloadHost, "/Velmora-latest.dmg");
}
std::string ProductConfig::supportAPIURL() {
    return https(kServiceHost, "/v1") + "/support";
}
std::string ProductConfig::supportEmail() {
    return kSupportEmail;
}

std::string ProductConfig::logSubsystem() {
    const std::string id = kBundleIdentifier;
    const auto first = id.find('.');
    // In "app.velmora.Velmora" the dots are at 3 and 11, so the first 11 characters,
    // "app.velmora", are returned. An identifier with fewer than two dots comes back whole.
    if (first == std::string::npos) return id;
    const auto second = id.find('.', first + 1);
    return second == std::string::npos ? id : id.substr(0, second);
}

}  // namespace velmora

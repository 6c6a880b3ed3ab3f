// The product's identity and published addresses. Hosts, the domain, the
// identifier and the support address are build settings; only the paths are
// fixed here. Every address is https.
#pragma once

#include <string>

namespace velmora {

class ProductConfig {
public:
    // The application identifier in reverse-domain form, e.g. "app.velmora.Velmora".
    static std::string bundleIdentifier();
    // The product's web domain.
    static std::string domain();
    // The website: the domain itself, no path.
    static std::string siteURL();
    // The update feed: the download host, "/appcast.xml".
    static std::string appcastURL();
    // The newest installer: the download host, "/Velmora-latest.dmg".
    static std::string latestDownloadURL();
    // The problem-report endpoint: the service API base ("/v1") plus "support".
    static std::string supportAPIURL();
    static std::string supportEmail();
    // The reverse-domain prefix of the identifier: its first two components.
    static std::string logSubsystem();
};

}  // namespace velmora

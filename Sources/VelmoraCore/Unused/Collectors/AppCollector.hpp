// Proposes installed applications (the bundles directly inside the shared and
// the personal Applications folder) with every sign of use or non-use it can
// find: running now, starting by itself, desktop-search use, the launch log
// the desktop application records, usage history, the last write of the
// application's settings and its install date. The unused rule weighs them
// later. Linux has no Applications folders, so here the collector finds
// nothing and says nothing; its rules run on fixtures and injected services.
#pragma once

#include <memory>

#include "Model/PlatformWords.hpp"
#include "Model/UnusedCollector.hpp"
#include "Platform/BookmarkReading.hpp"

namespace velmora {

class AppCollector : public UnusedCollector {
public:
    // `words` turns the notes' Mac words into the running system's; the
    // bookmark reader reads the login-items store's entries.
    explicit AppCollector(const PlatformWords& words = PlatformWords::system(),
                          const BookmarkReading& bookmarks = BookmarkReading::system())
        : words_(&words), bookmarks_(&bookmarks) {}

    std::string name() const override { return "Apps"; }
    UnusedCollection collect(const UnusedContext& context) const override;

private:
    const PlatformWords* words_;
    const BookmarkReading* bookmarks_;
};

}  // namespace velmora

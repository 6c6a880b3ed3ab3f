// Proposes installed applications (the bundles directly inside the shared and
// the personal Applications folder) with every sign of use or non-use it can
// find: running now, starting by itself, desktop-search use, the launch log
// the desktop application records, usage history, the last write of the
// application's settings and its install date. The unused rule weighs them
// later. Linux has no Applications folders; its applications are Flatpak
// applications, of which nothing records when they were last opened, so the
// collector lists them, proposes none and says why. The bundles' rules run
// on fixtures and injected services.
#pragma once

#include <memory>
#include <optional>

#include "Model/PlatformWords.hpp"
#include "Platform/BookmarkReading.hpp"
#include "Platform/FlatpakInstallations.hpp"
#include "Unused/UnusedCollector.hpp"

namespace velmora {

class AppCollector : public UnusedCollector {
public:
    // `words` turns the notes' Mac words into the running system's; the
    // bookmark reader reads the login-items store's entries.
    explicit AppCollector(const PlatformWords& words = PlatformWords::system(),
                          const BookmarkReading& bookmarks = BookmarkReading::system())
        : words_(&words), bookmarks_(&bookmarks) {}

    // Where the Flatpak applications are; by default the places of the run's
    // home folder.
    void setFlatpakInstallations(FlatpakInstallations flatpak) { flatpak_ = std::move(flatpak); }

    // The note of a run that found Flatpak applications.
    static UnusedSourceNote flatpakNote();

    std::string name() const override { return "Apps"; }
    UnusedCollection collect(const UnusedContext& context) const override;

private:
    const PlatformWords* words_;
    const BookmarkReading* bookmarks_;
    std::optional<FlatpakInstallations> flatpak_;
};

}  // namespace velmora

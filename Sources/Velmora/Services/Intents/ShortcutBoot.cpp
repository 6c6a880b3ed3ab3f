/*
 * Adapts an IndexBoot to the interface that the shortcut runner polls; the wrapper holds only a
 * reference and forwards each call, so the boot must outlive it.
 */
#include "Services/Intents/ShortcutBoot.hpp"

#include "State/Boot/IndexBoot.hpp"

namespace velmora {

namespace {

class AppBoot final : public ShortcutBoot {
public:
    explicit AppBoot(IndexBoot& boot) : boot_(boot) {}
    void start() override { boot_.start(); }
    VelmoraAppState* state() const override { return boot_.state(); }
    IndexBootPhase::Kind phase() const override { return boot_.phase().kind; }

private:
    IndexBoot& boot_;
};

}  // namespace

std::unique_ptr<ShortcutBoot> ShortcutBoot::of(IndexBoot& boot) {
    return std::make_unique<AppBoot>(boot);
}

}  // namespace velmora

/*
 * Looks the icon's source up when the id changes and stores it before signalling, so bindings
 * never read the previous id's icon.
 */
#include "Design/Components/AppIconInfo.hpp"

#include "Platform/AppIconProvider.hpp"

namespace velmora {

void AppIconInfo::setBundleId(const QString& id) {
    if (id == bundleId_) return;
    bundleId_ = id;
    imageSource_ = id.isEmpty() ? QString() : AppIconProvider::source(id);
    Q_EMIT changed();
}

}  // namespace velmora

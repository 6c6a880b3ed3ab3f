// Finds and measures the disk images of Docker Desktop, OrbStack and Colima
// in a home folder, and recognises their paths. Reads attributes only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Docker/VMDiskImage.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora::VMDiskImages {

struct Sizes {
    int64_t apparent = 0;
    int64_t allocated = 0;
};

// Both sizes of a regular file (a final link is not followed); nothing otherwise.
std::optional<Sizes> measure(const std::string& path);
// Docker Desktop's image of machine 0 at the first of the table's machine
// folders where one exists, else at the first of them.
std::string dockerDesktopPath(const std::string& home,
                              const PlatformPathRules& rules = PlatformPathRules::system());
// OrbStack's image at the table's place; nothing where OrbStack has none.
std::optional<std::string> orbStackPath(const std::string& home,
                                        const PlatformPathRules& rules = PlatformPathRules::system());
std::optional<VMDiskImage> image(VMDiskImage::Engine engine, const std::string& path, const std::string& name);
std::optional<VMDiskImage> dockerDesktop(const std::string& home,
                                         const PlatformPathRules& rules = PlatformPathRules::system());
// OrbStack's and Colima's images, largest allocated size first.
std::vector<VMDiskImage> otherEngines(const std::string& home,
                                      const PlatformPathRules& rules = PlatformPathRules::system());
std::vector<VMDiskImage> colimaImages(const std::string& home);
// On path texts only: whether the path is one of the known image files.
// Docker Desktop's images of any machine under every machine folder of the table.
bool isDiskImage(std::string_view path, std::string_view home,
                 const PlatformPathRules& rules = PlatformPathRules::system());
std::optional<std::string> protectedReason(const std::string& path, const std::string& home,
                                           const PlatformPathRules& rules = PlatformPathRules::system());

}  // namespace velmora::VMDiskImages

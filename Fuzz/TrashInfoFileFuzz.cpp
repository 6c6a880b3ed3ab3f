// libFuzzer target: any bytes as a .trashinfo file, and as a DeletionDate
// value. Reading answers a date or nothing, never reading past the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Trash/TrashInfoFile.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const auto value = TrashInfoFile::parseDeletionDate(input);
    fuzz::require(!value || input.size() == 19, "a DeletionDate value is 19 characters");
    const std::string path = fuzz::scratchFolder() + "/item.trashinfo";
    fuzz::writeFile(path, input);
    (void)TrashInfoFile::readDeletionDate(path);
    return 0;
}

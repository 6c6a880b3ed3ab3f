// The derived parts of a reviewed configuration edit.
#include "Agents/ConfigEdit.hpp"

#include "Agents/ConfigFileWriter.hpp"
#include "Agents/LineDiff.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

ConfigEdit ConfigEdit::make(std::filesystem::path url, std::optional<std::string> before, std::string after,
                            const ConfigFileSystem& fileSystem) {
    // When no target can be resolved, url itself is used, so targetURL is filled either way and
    // backupURL can rely on it.
    auto target = ConfigFileWriter::resolvedTarget(url, fileSystem);
    ConfigEdit edit{url, target.value_or(url), std::move(before), std::move(after)};
    return edit;
}

std::filesystem::path ConfigEdit::backupURL() const { return ConfigFileWriter::backupURL(targetURL); }

std::vector<DiffLine> ConfigEdit::diff() const {
    // An absent before is compared as empty text. Decoding replaces invalid bytes only in the
    // compared copies; the edit keeps its own bytes unchanged.
    return LineDiff::diff(before ? decodeUTF8Replacing(*before) : std::string(), decodeUTF8Replacing(after));
}

}  // namespace velmora

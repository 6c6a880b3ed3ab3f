// The file kinds an Ask filter chip can name ("videos", "disk images"), with
// the plural label of the chip and the extensions the filter search matches.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class AskFileKind {
public:
    enum Value { video, image, audio, pdf, document, archive, diskImage };
    static constexpr std::array<Value, 7> allCases{video, image, audio, pdf, document, archive, diskImage};

    constexpr AskFileKind(Value value) : value_(value) {}  // NOLINT: a kind is its case
    constexpr operator Value() const { return value_; }    // NOLINT: switch and compare on the case

    // The stored and spoken name: "video", "image", … "diskImage".
    std::string_view rawValue() const;
    // Exactly one of the seven raw values, case-sensitively; nothing otherwise.
    static std::optional<AskFileKind> fromRaw(std::string_view raw);

    // "Videos", "Images", "Audio", "PDFs", "Documents", "Archives", "Disk images".
    std::string_view label() const;

    // Lower case, without the dot. Video, archive and disk image read the
    // large-file sets on each call, sorted, so the two lists never drift apart.
    std::vector<std::string> extensions() const;

private:
    Value value_;
};

}  // namespace velmora

/*
 * Maps each file kind to its stored name, its chip label and the extensions it covers, and finds a
 * kind again from its stored name. Three of the extension lists come from the large-file sets,
 * while the others are written out here. In each switch the disk image case breaks out to the
 * final return, so the functions return a value on every path.
 */
#include "Ask/AskFileKind.hpp"

#include <algorithm>

#include "LargeFiles/LargeFileKind.hpp"

namespace velmora {

namespace {

// Copied into a vector and sorted so that the result does not depend on the order in which the set
// iterates.
std::vector<std::string> sorted(const LargeFileKind::ExtensionSet& set) {
    std::vector<std::string> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

std::string_view AskFileKind::rawValue() const {
    switch (value_) {
        case video:
            return "video";
        case image:
            return "image";
        case audio:
            return "audio";
        case pdf:
            return "pdf";
        case document:
            return "document";
        case archive:
            return "archive";
        case diskImage:
            break;
    }
    return "diskImage";
}

// Searches allCases through rawValue(), so a kind left out of that array could be stored but not
// read back.
std::optional<AskFileKind> AskFileKind::fromRaw(std::string_view raw) {
    for (const auto kind : allCases) {
        if (AskFileKind(kind).rawValue() == raw) return AskFileKind(kind);
    }
    return std::nullopt;
}

std::string_view AskFileKind::label() const {
    switch (value_) {
        case video:
            return "Videos";
        case image:
            return "Images";
        case audio:
            return "Audio";
        case pdf:
            return "PDFs";
        case document:
            return "Documents";
        case archive:
            return "Archives";
        case diskImage:
            break;
    }
    return "Disk images";
}

// The lists may overlap: "pdf" belongs to both pdf and document, so a caller that joins several
// kinds has to remove repeats itself.
std::vector<std::string> AskFileKind::extensions() const {
    switch (value_) {
        case video:
            return sorted(LargeFileKind::videoExtensions());
        case image:
            return {"jpg", "jpeg", "png", "heic", "heif", "gif", "tif", "tiff", "bmp",
                    "webp", "raw", "cr2", "cr3", "nef", "arw", "dng", "psd", "svg"};
        case audio:
            return {"mp3", "m4a", "aac", "wav", "aif", "aiff", "flac", "alac", "ogg", "opus", "caf", "m4b", "logicx"};
        case pdf:
            return {"pdf"};
        case document:
            return {"pdf", "doc", "docx", "pages", "key", "keynote", "numbers", "xls", "xlsx", "csv",
                    "ppt", "pptx", "txt", "rtf", "rtfd", "md",   "odt",     "ods",     "odp", "epub"};
        case archive:
            return sorted(LargeFileKind::archiveExtensions());
        case diskImage:
            break;
    }
    return sorted(LargeFileKind::diskImageExtensions());
}

}  // namespace velmora

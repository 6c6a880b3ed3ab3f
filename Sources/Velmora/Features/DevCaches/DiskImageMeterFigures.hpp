// What the disk-image meter of the Docker panel shows: Docker's sparse disk
// image on the disk against its file size, the allocated part split into
// what Docker uses and what it could prune, and, after a cleanup, how much
// came back. Pure rules over the image, the panel's prunable total and the
// follow-up; the Mac's words are the table's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Docker/VMDiskImage.hpp"
#include "Features/DevCaches/DockerFollowUp.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct DiskImageMeterFigures {
    // The line under the meter after a cleanup.
    struct FollowUpLine {
        std::string pillText;    // "Measuring" / "Measured"
        std::string pillTone;    // "blue" / "grey"
        std::string pillSymbol;  // "arrow.triangle.2.circlepath" / "checkmark"
        std::string text;
        std::string textColor;  // "fg2" / "okText"
        bool operator==(const FollowUpLine&) const = default;
    };

    std::int64_t onDisk = 0;
    std::int64_t fileSize = 0;
    std::int64_t prunePart = 0;
    std::int64_t inUse = 0;
    std::int64_t neverWritten = 0;
    // The track's scale: the file size, at least 1.
    double scale = 1;
    // The legend's "Docker can prune" entry (a prune part of at least 1 byte).
    bool showsPrune = false;
    std::optional<FollowUpLine> followUp;

    static DiskImageMeterFigures of(const VMDiskImage& image, std::int64_t prunable,
                                    const std::optional<DockerFollowUp>& followUp,
                                    const PlatformWords& words = PlatformWords::system());

    // The texts, every count as ByteUnits writes it.
    std::string onDiskText() const;
    std::string fileSizeText() const;      // "File size 64.00 GB"
    std::string inUseText() const;         // "In use 12.00 GB"
    std::string pruneText() const;         // "Docker can prune 3.00 GB"
    std::string neverWrittenText() const;  // "Never written 0 B"

    static std::string fileSizeHelp();
    static std::string infoTitle();
    static std::vector<std::string> infoParagraphs(const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora

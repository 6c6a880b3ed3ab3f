// The disk-image meter's figures and texts.
#include "Features/DevCaches/DiskImageMeterFigures.hpp"

#include <algorithm>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Design/Formatting/Formatting.hpp"

namespace velmora {

namespace {

// Turns one reading of Docker's disk image into the numbers and texts of a meter. The raw byte
// counts are first bounded so that the used, prunable and never written parts are each at least 0
// and add up to the file size. A line on the space that came back is added when there is a
// follow-up. The text methods then only format the stored numbers.
DiskImageMeterFigures::FollowUpLine followUpLine(const DockerFollowUp& followUp, const PlatformWords& words) {
    DiskImageMeterFigures::FollowUpLine line;
    if (followUp.measuring) {
        line.pillText = L10n::tr("Measuring");
        line.pillTone = "blue";
        line.pillSymbol = "arrow.triangle.2.circlepath";
    } else {
        line.pillText = L10n::tr("Measured");
        line.pillTone = "grey";
        line.pillSymbol = "checkmark";
    }
    // The image may have grown since: that is nothing back.
    std::int64_t cameBack = 0;
    // The builtin returns true on overflow and leaves a wrapped number behind, hence the reset to
    // 0. A baseline of 50 and a current of 42 give 8 back; a current of 53 gives -3, which the
    // next test treats as nothing back.
    if (__builtin_sub_overflow(followUp.baseline, followUp.current, &cameBack)) cameBack = 0;
    if (cameBack < 1) {
        line.text = L10n::tr(
            words.adapt(followUp.measuring ? "Nothing back on the Mac yet" : "No space back on the Mac yet"));
        line.textColor = "fg2";
    } else {
        line.text = L10n::tr(words.adapt("{} back on the Mac"), formatBytes(cameBack));
        line.textColor = "okText";
    }
    return line;
}

}  // namespace

DiskImageMeterFigures DiskImageMeterFigures::of(const VMDiskImage& image, std::int64_t prunable,
                                                const std::optional<DockerFollowUp>& followUp,
                                                const PlatformWords& words) {
    DiskImageMeterFigures figures;
    // With 40 allocated, 64 apparent and 10 prunable, the parts come out as 30 in use, 10 prunable
    // and 24 never written, 64 in all.
    figures.onDisk = std::max<std::int64_t>(image.allocatedBytes, 0);
    figures.fileSize = std::max(image.apparentBytes, figures.onDisk);
    // std::clamp needs its upper bound not below the lower one, which the floor of 0 on onDisk
    // ensures.
    figures.prunePart = std::clamp<std::int64_t>(prunable, 0, figures.onDisk);
    figures.inUse = figures.onDisk - figures.prunePart;
    figures.neverWritten = figures.fileSize - figures.onDisk;
    // An empty image still gets a scale of 1, so dividing by it never divides by zero.
    figures.scale = std::max(static_cast<double>(figures.fileSize), 1.0);
    figures.showsPrune = figures.prunePart >= 1;
    if (followUp) figures.followUp = followUpLine(*followUp, words);
    return figures;
}

std::string DiskImageMeterFigures::onDiskText() const {
    return formatBytes(onDisk);
}

std::string DiskImageMeterFigures::fileSizeText() const {
    return L10n::tr("File size {}", formatBytes(fileSize));
}

std::string DiskImageMeterFigures::inUseText() const {
    return L10n::tr("In use {}", formatBytes(inUse));
}

std::string DiskImageMeterFigures::pruneText() const {
    return L10n::tr("Docker can prune {}", formatBytes(prunePart));
}

std::string DiskImageMeterFigures::neverWrittenText() const {
    return L10n::tr("Never written {}", formatBytes(neverWritten));
}

std::string DiskImageMeterFigures::fileSizeHelp() {
    return L10n::tr("Docker.raw is sparse: the file size is its maximum, not the space it takes.");
}

std::string DiskImageMeterFigures::infoTitle() {
    return L10n::tr("What came back");
}

std::vector<std::string> DiskImageMeterFigures::infoParagraphs(const PlatformWords& words) {
    return {
        L10n::tr(words.adapt("Docker gives space freed inside its disk image back to the Mac within a few "
                             "minutes. Velmora measures the image every 20 s for 5 minutes after a clean.")),
        L10n::tr("If nothing comes back, restart Docker Desktop.")};
}

}  // namespace velmora

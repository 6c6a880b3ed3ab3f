// What the Docker panel's rows show: a prunable part of Docker's disk image
// (its title and second line, track, tier pill, sizes, details and how it is
// reviewed) and the whole image while the engine cannot be looked into.
// Pure rules; colours and tones are the theme's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Design/Components/SafetyTierPill.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Docker/DockerUsage.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::DockerRowFigures {

// How a part row is reviewed: with its record, or why it cannot be.
enum class Review { button, scanFirst, nothing };

struct PartRow {
    std::string title;
    std::string detail;
    std::string detailColor;  // "dangerText" / "fg3"
    double trackValue = 0;
    double trackScale = 1;
    std::string trackHelp;  // "1.20 GB of 3.00 GB can go"
    SafetyTierPill pill;
    std::string sizeText;
    std::string sizeColor;  // "fg" / "fg3"
    std::string ofText;     // "of 3.00 GB"
    std::string infoTitle;
    std::vector<std::string> infoParagraphs;
    Review review = Review::nothing;
    std::string reviewText;  // "Scan first" / "Nothing to remove"; empty with a button
    std::string reviewHelp;
};

struct WholeImageRow {
    std::string title;    // "Prune everything unused"
    std::string command;  // "docker system prune -a --volumes"
    SafetyTierPill pill;
    std::string sizeText;
    std::string sizeCaption;  // "whole image"
    std::string sizeHelp;
    std::string infoTitle;  // "Docker.raw"
    std::vector<std::string> infoParagraphs;
};

PartRow partRow(DockerPruneKind kind, const DockerUsageEntry& entry, bool hasRecord, bool hasScan);
WholeImageRow wholeImageRow(const DevCacheRecord& record);
std::string reviewTitle();  // "Review & reclaim"

}  // namespace velmora::DockerRowFigures

// Measures a folder tree live on disk, as the index would record it (a file
// or link counts its allocated blocks, a folder nothing, a file with several
// names once), and stops at a deadline. It walks with the scan's own walker,
// so symbolic links are never followed and other volumes are never entered.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "DiskWatch/BoundedSizing.hpp"
#include "Model/Date.hpp"

namespace velmora {

class BoundedSizer final : public BoundedSizing {
public:
    using Clock = std::function<Date()>;

    // `checkInterval` entries pass between two readings of the clock (at
    // least 1).
    explicit BoundedSizer(int checkInterval, Clock clock = systemClock());

    BoundedSizeResult size(const std::string& path, Date deadline,
                           const std::set<std::string>& excluding) const override;

    int checkInterval() const { return checkInterval_; }

    // Drops trailing "/" while the text is longer than one character; an
    // empty text becomes "/". Nothing else is rewritten.
    static std::string normalize(std::string path);

    static Clock systemClock();

private:
    int checkInterval_;
    Clock clock_;
};

}  // namespace velmora

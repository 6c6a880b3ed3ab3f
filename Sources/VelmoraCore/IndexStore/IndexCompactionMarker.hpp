// The file beside the database ("<database>.compacting") that tells other
// processes a compaction runs: the compacting process's id and a newline.
// Readers never delete it; a marker over an hour old or of a dead process is
// simply not active.
#pragma once

#include <chrono>
#include <filesystem>

namespace velmora {

class IndexCompactionMarker {
public:
    static constexpr std::chrono::seconds maximumAge{3600};

    explicit IndexCompactionMarker(const std::filesystem::path& databaseURL);

    const std::filesystem::path& url() const { return url_; }

    // Replaces any earlier marker; a failure is ignored.
    void write(int pid) const;
    // Deletes the marker; a failure (a missing file included) is ignored.
    void remove() const;
    // Whether a live process marked the index within the last hour.
    bool isActive(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) const;

private:
    std::filesystem::path url_;
};

}  // namespace velmora

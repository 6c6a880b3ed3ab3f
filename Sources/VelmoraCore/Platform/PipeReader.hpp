// Drains several pipes at the same time, so a child that fills one pipe is
// never blocked while another is being read. Each stream is read to its end
// of file; what it held is kept whole in memory.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velmora {

class PipeReader {
public:
    // The descriptors stay owned by the caller; -1 entries count as ended.
    explicit PipeReader(std::vector<int> fds);

    // Reads until every stream has ended, the deadline passes, or `wakeFd`
    // (when not -1) becomes readable. Returns true when every stream has ended.
    bool readUntil(std::chrono::steady_clock::time_point deadline, int wakeFd = -1);

    bool ended(size_t index) const { return ended_[index]; }
    bool allEnded() const;
    const std::string& data(size_t index) const { return data_[index]; }

private:
    std::vector<int> fds_;
    std::vector<bool> ended_;
    std::vector<std::string> data_;
};

}  // namespace velmora

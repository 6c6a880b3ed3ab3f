// Drains several pipes at the same time, so a child that fills one pipe is
// never blocked while another is being read. Each stream is read to its end
// of file; what it held is kept in memory, up to an optional limit per stream
// beyond which chunks are read and dropped.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velmora {

class PipeReader {
public:
    // The descriptors stay owned by the caller; -1 entries count as ended.
    explicit PipeReader(std::vector<int> fds);
    // Same, keeping at most about `limits[i]` bytes of stream i: a chunk is
    // dropped once the kept bytes reach the limit, so the data ends within one
    // chunk past it while the stream is still drained to its end.
    PipeReader(std::vector<int> fds, std::vector<size_t> limits);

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
    std::vector<size_t> limits_;
};

}  // namespace velmora

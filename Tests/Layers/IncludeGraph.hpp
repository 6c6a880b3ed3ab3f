// The quoted includes of the sources, resolved to the files they name: what
// the include and folder checks of the layers test read.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {

struct ResolvedInclude {
    std::string file;     // the including file, relative to the sources folder
    std::string include;  // as written in the file
    std::string target;   // the file it names, relative to the sources folder
};

class IncludeGraph {
public:
    // Reads every .hpp, .cpp and .h file under `sources`.
    explicit IncludeGraph(const std::filesystem::path& sources);

    // Every source file, relative to the sources folder, in order.
    const std::set<std::string>& files() const { return files_; }

    // The includes of one file that name one of ours. An include is resolved
    // against the including file's folder, then against each top-level folder
    // of the sources (the libraries' include roots); one that resolves to no
    // file there (system and third-party headers) is not ours.
    std::vector<ResolvedInclude> includesOf(const std::string& file) const;

private:
    std::optional<std::string> resolve(const std::string& file, const std::string& include) const;

    std::filesystem::path sources_;
    std::set<std::string> files_;
    std::vector<std::string> roots_;
};

}  // namespace velmora::test

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Model/ReclaimPlanItem.hpp"
#include "Model/ScanRootPath.hpp"
#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionPass.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

// The verdict by the list's plain answers, every key made afresh: the entry
// the path is inside, else the first entry it holds, as written and then
// where its folders really are on disk.
ProtectionVerdict expectedVerdict(const ProtectionList& list, const std::string& path) {
    const auto judged = [&](const std::string& p) {
        if (auto entry = list.protectingEntry(p)) return ProtectionVerdict::inside(*entry);
        if (auto held = list.protectedInside(p); !held.empty()) return ProtectionVerdict::holds(held.front());
        return ProtectionVerdict::allowed();
    };
    auto verdict = judged(path);
    if (!verdict.isAllowed()) return verdict;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (trimmed == "/") return verdict;
    const std::string name = trimmed.substr(slash + 1);
    std::string place;
    if (name == "." || name == "..") {
        place = ScanRootPath::canonical(trimmed);
    } else {
        const std::string parent = ScanRootPath::canonical(slash == 0 ? "/" : trimmed.substr(0, slash));
        place = (parent == "/" ? "" : parent) + "/" + name;
    }
    return judged(place);
}

}  // namespace

// A pass makes each entry's key once and remembers each folder's place on
// disk (the last one asked for at hand): whatever order the paths come in,
// each verdict is the one the plain answers give the path alone.
TEST(ProtectionPass, GivesEachPathTheVerdictOfThePlainAnswers) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real" / "keep" / "inner");
    std::filesystem::create_directories(dir / "real" / "free");
    std::filesystem::create_directories(dir / "real" / "Mixed" / "Case");
    std::filesystem::create_directories(dir / "real" / "caf\xc3\xa9");
    std::filesystem::create_directory_symlink(dir / "real", dir / "alias");
    std::filesystem::create_directory_symlink(dir / "real" / "keep" / "inner", dir / "hop");
    const auto d = std::filesystem::canonical(dir.path()).string();
    const auto keep = d + "/real/keep";

    ProtectionList list;
    // Stored as another hand may have written them: case, a decomposed
    // accent, a trailing "/", and one entry inside another folder's entry.
    list.protected_ = {{d + "/real/mixed/CASE", {}},
                       {keep, {}},
                       {d + "/real/cafe\xcc\x81/", {}},
                       {d + "/real/keep/inner/deep", {}}};

    const std::vector<std::string> paths = {
        d + "/real/free/a",
        d + "/real/free/b",  // the same folder again
        d + "/alias/keep/a",
        d + "/alias/free/a",
        d + "/real/free/c",  // a folder asked for before, not last
        d + "/REAL/KEEP/x",
        d + "/real/Mixed/Case/x",
        d + "/real/caf\xc3\xa9/x",
        d + "/real/keep/",
        d + "/real//keep",
        d + "/real/./free/../keep/y",
        d + "/alias/free/..",
        d + "/alias/free/.",
        d + "/hop/../x",
        d + "/hop/deep/z",
        d + "/missing/./x",
        d + "/alias/missing/x",
        d + "/real/keep/inner",
        d + "/real",
        d,
        d + "/alias",
        "/",
    };
    std::vector<ProtectionVerdict> expected;
    for (const auto& path : paths) expected.push_back(expectedVerdict(list, path));
    // The table means something: each kind of answer is among them.
    for (auto kind : {ProtectionVerdict::Kind::inside, ProtectionVerdict::Kind::holds,
                      ProtectionVerdict::Kind::allowed}) {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const ProtectionVerdict& v) { return v.kind() == kind; }));
    }

    ProtectionPass forward(list);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(forward.verdict(paths[i]), expected[i]) << paths[i];
        EXPECT_EQ(list.verdict(paths[i]), expected[i]) << paths[i];
    }
    ProtectionPass backward(list);
    for (std::size_t i = paths.size(); i-- > 0;) EXPECT_EQ(backward.verdict(paths[i]), expected[i]) << paths[i];

    std::vector<ReclaimPlanItem> items;
    for (const auto& path : paths)
        items.push_back({ReclaimPlanItem::fileURL(path), 1, ReclaimSafety::auto_, CleanCommand::removeDirectory(),
                         ReclaimSource::path("x")});
    EXPECT_EQ(list.verdicts(items), expected);
}

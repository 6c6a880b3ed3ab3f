/*
 * Checks how ModelLibraryProbe tells that a model is MLX and which date it gives a row. The cases
 * go from the inside out: the safetensors header reader, the config.json check, looksMLX(), which
 * joins both for one revision folder, and probe(), which takes rows and returns a map keyed by row
 * path. The files are written by hand, so headers that are cut short or claim a wrong length can
 * be made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ModelLibrary/ModelLibraryProbe.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A safetensors file: the 8-byte little-endian header length, then the header.
void safetensors(const fs::path& path, uint64_t declared, const std::string& header) {
    // The length written is the declared one, not header.size(), so a case can make the two
    // disagree. Byte i takes the bits from 8 * i upward: 300 is written as 2C 01 followed by six
    // zero bytes.
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((declared >> (8 * i)) & 0xff));
    writeFile(path, bytes + header);
}

std::string header(const std::string& format) {
    return nlohmann::json{{"__metadata__", {{"format", format}}}, {"w", {{"dtype", "F16"}}}}.dump();
}

DevCacheRecord row(const std::string& detector, const std::string& path, std::optional<std::string> label = {}) {
    DevCacheRecord r;
    r.detectorName = detector;
    r.path = path;
    r.label = std::move(label);
    return r;
}

TEST(ModelLibraryProbe, SafetensorsHeaders) {
    TempDir dir;
    const auto h = header("mlx");
    safetensors(dir / "ok.safetensors", h.size(), h);
    EXPECT_EQ(ModelLibraryProbe::safetensorsFormat((dir / "ok.safetensors").string()), "mlx");
    // A valid header follows, yet a declared length of 0 means there is nothing to parse.
    safetensors(dir / "zero.safetensors", 0, h);
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "zero.safetensors").string()));
    // Claims 2,000,000 bytes while the file holds far fewer; the reader must give no format
    // instead of trusting the number.
    safetensors(dir / "huge.safetensors", 2'000'000, h);
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "huge.safetensors").string()));
    // Seven bytes, one fewer than the length field itself needs.
    writeFile(dir / "short.safetensors", "1234567");
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "short.safetensors").string()));
    safetensors(dir / "cut.safetensors", h.size(), h.substr(0, h.size() / 2));  // cut short: not JSON
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "cut.safetensors").string()));
    const std::string noMeta = R"({"w":{}})";
    safetensors(dir / "plain.safetensors", noMeta.size(), noMeta);
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "plain.safetensors").string()));
    EXPECT_FALSE(ModelLibraryProbe::safetensorsFormat((dir / "missing.safetensors").string()));
}

TEST(ModelLibraryProbe, ConfigurationsThatNameMLX) {
    // The name matches in any mix of case but must be a string inside an object. A quantization
    // block with group_size and bits is enough without a name, unless it names another method, as
    // the awq case does.
    const std::vector<std::pair<std::string, bool>> cases{
        {R"({"library_name":"MLX"})", true},
        {R"({"library":"mlx"})", true},
        {R"({"quant_method":"Mlx"})", true},
        {R"({"quantization":{"group_size":64,"bits":4}})", true},
        {R"({"quantization":{"group_size":64,"bits":4,"quant_method":"awq"}})", false},
        {R"({"quantization_config":{"quant_method":"mlx"}})", true},
        {R"({"quantization_config":{"format":"MLX"}})", true},
        {R"({"quantization":{"library":"mlx"}})", true},
        {R"({"library_name":1})", false},
        {R"({"model_type":"llama"})", false},
        {R"(["mlx"])", false},
        {"not json", false},
    };
    for (const auto& [config, mlx] : cases) EXPECT_EQ(ModelLibraryProbe::configNamesMLX(config), mlx) << config;
}

TEST(ModelLibraryProbe, RevisionsAreMLXByConfigOrSafetensorsFormat) {
    TempDir dir;
    const auto h = header("mlx");
    safetensors(dir / "a/model.safetensors", h.size(), h);
    EXPECT_TRUE(ModelLibraryProbe::looksMLX((dir / "a").string()));
    // The header's format is compared exactly, so "MLX" fails here although a config.json may
    // spell it that way. Adding such a config.json then turns the same folder into a match.
    const auto upper = header("MLX");
    safetensors(dir / "b/model.safetensors", upper.size(), upper);
    EXPECT_FALSE(ModelLibraryProbe::looksMLX((dir / "b").string()));
    writeFile(dir / "b/config.json", R"({"library_name":"MLX"})");
    EXPECT_TRUE(ModelLibraryProbe::looksMLX((dir / "b").string()));
    // A config.json over 1,000,000 bytes is not read; the headers still are.
    writeFile(dir / "c/config.json", R"({"library_name":"mlx","pad":")" + std::string(1'000'000, 'x') + "\"}");
    // The padding alone is 1,000,000 characters, which puts the file over the limit, so its
    // library_name goes unseen and there is no header yet to decide instead.
    EXPECT_FALSE(ModelLibraryProbe::looksMLX((dir / "c").string()));
    safetensors(dir / "c/model.safetensors", h.size(), h);
    EXPECT_TRUE(ModelLibraryProbe::looksMLX((dir / "c").string()));
    // Links into the blobs folder, as the hub lays them out, are followed.
    writeFile(dir / "blobs/cfg", R"({"quantization":{"group_size":32,"bits":8}})");
    fs::create_directories(dir / "d");
    fs::create_symlink("../blobs/cfg", dir / "d/config.json");
    EXPECT_TRUE(ModelLibraryProbe::looksMLX((dir / "d").string()));
    // A config.json that is no regular file is never waited for.
    fs::create_directories(dir / "e");
    // Opening a FIFO for reading blocks until a writer comes, so a probe that opened this file
    // without checking its type would hang the test.
    ASSERT_EQ(mkfifo((dir / "e/config.json").c_str(), 0600), 0);
    EXPECT_FALSE(ModelLibraryProbe::looksMLX((dir / "e").string()));
}

TEST(ModelLibraryProbe, DatesAndMarksPerListedRow) {
    TempDir dir;
    const std::string root = fs::canonical(dir.path()).string();
    const std::string repo = root + "/models--org--m";
    fs::create_directories(repo + "/snapshots/r1");
    fs::create_directories(repo + "/snapshots/r2");
    const auto h = header("mlx");
    safetensors(repo + "/snapshots/r2/model.safetensors", h.size(), h);
    const auto older = kNow - std::chrono::hours(48);
    // Times are set after the files are written, because adding an entry to a folder renews that
    // folder's modification time.
    setModified(repo + "/snapshots/r1", older);
    setModified(repo + "/snapshots/r2", kNow - std::chrono::hours(24));
    setModified(repo, kNow);  // newer than both revisions: the revisions win
    const std::string bare = root + "/models--org--bare";
    fs::create_directories(bare);
    // Without snapshots there is no revision to ask, so the repository folder's own date is used.
    setModified(bare, older);
    const std::string manifest = root + "/ollama/latest";
    writeFile(manifest, "{}");
    setModified(manifest, older);

    const auto probes = ModelLibraryProbe::probe({
        row("HuggingFace", repo),
        row("HuggingFace", bare),
        row("Ollama", manifest),
        row("LMStudio", root + "/cache", "App cache"),
        row("HuggingFace", root + "/datasets"),
    });
    // Five rows go in and three come out: the app cache and the datasets folder stand for no model
    // and get no probe.
    ASSERT_EQ(probes.size(), 3u);
    // The date is that of r2, the newer revision, and the mark comes from r2's header, as r1 is
    // empty.
    EXPECT_EQ(probes.at(repo), (ModelLibrary::Probe{kNow - std::chrono::hours(24), true}));
    EXPECT_EQ(probes.at(bare), (ModelLibrary::Probe{older, false}));
    EXPECT_EQ(probes.at(manifest), (ModelLibrary::Probe{older, false}));
}

}  // namespace
}  // namespace velmora

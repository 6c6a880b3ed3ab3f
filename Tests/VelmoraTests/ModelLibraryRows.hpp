// Model rows of a fixture scan "S" below a home folder: one model whose
// weights Ollama and Hugging Face both store (4 GB each, one weight file), a
// Hugging Face MLX model of 2 GB without a date, and an LM Studio model of
// 1 GB, each annotated as the duplicate finder marks them, for the tests of
// the model library's panel and rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Model/CleanCommand.hpp"
#include "Model/DevCacheDuplicates.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::test {

struct ModelLibraryRows {
    static constexpr std::int64_t GB = 1'000'000'000;
    std::string home;

    std::string ollama() const { return home + "/.ollama/models/manifests/registry/library/llama3/latest"; }
    std::string huggingFace() const { return home + "/.cache/huggingface/hub/models--meta--llama3"; }
    std::string mlx() const { return home + "/.cache/huggingface/hub/models--mlx-community--Qwen-MLX"; }
    std::string lmStudio() const { return home + "/.lmstudio/models/bartowski/phi-3"; }

    static DevCacheRecord model(std::string detector, std::string path, std::int64_t size,
                                std::string label) {
        DevCacheRecord record;
        record.scanId = "S";
        record.detectorName = std::move(detector);
        record.path = std::move(path);
        record.sizeBytes = size;
        record.safety = "confirm";
        record.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
        record.label = std::move(label);
        return record;
    }

    std::vector<DevCacheRecord> rows() const {
        auto ollamaRow = model("Ollama", ollama(), 4 * GB, "llama3:latest");
        auto hfRow = model("HuggingFace", huggingFace(), 4 * GB, "meta/llama3");
        const std::string ollamaBlob = home + "/.ollama/models/blobs/sha256-aa";
        const std::string hfBlob = huggingFace() + "/blobs/aa";
        ollamaRow.duplicatesJSON =
            DevCacheDuplicates{1, {{ollamaBlob, "w-llama", 4 * GB, "HuggingFace", huggingFace()}}}
                .toJSON()
                .dump();
        hfRow.duplicatesJSON =
            DevCacheDuplicates{1, {{hfBlob, "w-llama", 4 * GB, "Ollama", ollama()}}}.toJSON().dump();
        return {ollamaRow, hfRow, model("HuggingFace", mlx(), 2 * GB, "mlx-community/Qwen-MLX"),
                model("LMStudio", lmStudio(), GB, "bartowski/phi-3")};
    }
};

}  // namespace velmora::test

#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

namespace {

constexpr const char* noModel = "This computer has no on-device language model.";

// Linux ships no system language model: every caller sees it as not eligible
// and moves on to the built-in answers or the user's API key.
class NoOnDeviceModel final : public OnDeviceLanguageModel {
public:
    FoundationModelState availability() const override { return FoundationModelState::deviceNotEligible; }
    std::optional<std::int64_t> contextSize() const override { return std::nullopt; }
    std::unique_ptr<LanguageModelSession> session(std::string, Tools) const override {
        throw OnDeviceModelError(noModel, OnDeviceModelError::Kind::assetsUnavailable);
    }
    std::string reply(std::string_view, std::string_view, double, int, std::stop_token) const override {
        throw OnDeviceModelError(noModel, OnDeviceModelError::Kind::assetsUnavailable);
    }
};

}  // namespace

std::shared_ptr<const OnDeviceLanguageModel> OnDeviceLanguageModel::system() {
    static const auto model = std::make_shared<const NoOnDeviceModel>();
    return model;
}

}  // namespace velmora

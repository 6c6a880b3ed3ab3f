// The duplicate search's path rules, offered to the duplicate actions that
// the clean-command executor runs.
#include "Clones/DuplicateActionRules.hpp"
#include "Duplicates/DuplicateRules.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

// Adapts the DuplicateRules functions to the interface, supplying the home folder that the two
// refusal checks need. home_ is set once and the methods are const, so callers sharing one object
// see the same rules.
class SearchRules : public DuplicateActionRules {
public:
    explicit SearchRules(std::string home) : home_(std::move(home)) {}

    std::optional<std::string> actionRefusal(const std::string& path) const override {
        // Only the refusal's message is passed on; an empty result means these rules do not
        // object.
        if (auto refusal = DuplicateRules::actionRefusal(path, home_)) return refusal->message();
        return std::nullopt;
    }

    std::optional<std::string> cloneRefusal(const std::string& path) const override {
        if (auto refusal = DuplicateRules::cloneRefusal(path, home_)) return refusal->message();
        return std::nullopt;
    }

    std::optional<std::string> holder(const std::string& path, const std::vector<OpenPathUse>& uses,
                                      std::int32_t ownPid) const override {
        return DuplicateRules::holder(path, uses, ownPid);
    }

private:
    std::string home_;
};

}  // namespace

// Each call makes a new object and asks for the home folder again.
std::shared_ptr<const DuplicateActionRules> DuplicateActionRules::system() {
    return std::make_shared<SearchRules>(HomeFolder::path());
}

}  // namespace velmora

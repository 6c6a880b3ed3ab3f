// Holds a reclaim registration of the index activity registry and ends it on
// every way out of the step that took it.
#pragma once

#include <memory>
#include <utility>

#include "IndexStore/IndexActivity.hpp"

namespace velmora {

class ReclaimTokenGuard {
public:
    explicit ReclaimTokenGuard(std::shared_ptr<IndexActivity::Token> token) : token_(std::move(token)) {}
    ~ReclaimTokenGuard() {
        if (token_) token_->end();
    }
    ReclaimTokenGuard(const ReclaimTokenGuard&) = delete;
    ReclaimTokenGuard& operator=(const ReclaimTokenGuard&) = delete;

private:
    std::shared_ptr<IndexActivity::Token> token_;
};

}  // namespace velmora

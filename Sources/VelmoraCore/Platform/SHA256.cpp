#include "Platform/SHA256.hpp"

#include <openssl/evp.h>

#include <stdexcept>
#include <utility>

namespace velmora {

namespace {

EVP_MD_CTX* context(void* raw) { return static_cast<EVP_MD_CTX*>(raw); }

// The default provider's SHA-256, fetched once; none when it is missing.
const EVP_MD* algorithm() {
    static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched;
}

// One context of this thread that no digest uses: a new digest takes it, one
// that ends gives its own back when the place is free. Starting the same
// algorithm again on a context only resets its state.
struct SpareContext {
    EVP_MD_CTX* context = nullptr;
    ~SpareContext() { EVP_MD_CTX_free(context); }
};
thread_local SpareContext spare;

}  // namespace

SHA256::SHA256() : context_(std::exchange(spare.context, nullptr)) {
    if (context_ == nullptr) context_ = EVP_MD_CTX_new();
    const EVP_MD* md = algorithm();
    if (context_ == nullptr || md == nullptr || EVP_DigestInit_ex(context(context_), md, nullptr) != 1) {
        EVP_MD_CTX_free(context(context_));
        throw std::runtime_error("SHA-256 is not available.");
    }
}

SHA256::~SHA256() {
    if (spare.context == nullptr) {
        spare.context = context(context_);
    } else {
        EVP_MD_CTX_free(context(context_));
    }
}

void SHA256::update(const void* bytes, std::size_t count) {
    if (count == 0) return;
    if (EVP_DigestUpdate(context(context_), bytes, count) != 1) throw std::runtime_error("SHA-256 failed.");
}

SHA256::Digest SHA256::finish() {
    Digest digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context(context_), digest.data(), &size) != 1 || size != digest.size()) {
        throw std::runtime_error("SHA-256 failed.");
    }
    return digest;
}

SHA256::Digest SHA256::of(std::string_view bytes) {
    SHA256 hash;
    hash.update(bytes);
    return hash.finish();
}

std::string SHA256::hex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const auto byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

}  // namespace velmora

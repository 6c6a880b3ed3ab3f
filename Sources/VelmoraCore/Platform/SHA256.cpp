#include "Platform/SHA256.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace velmora {

namespace {

EVP_MD_CTX* context(void* raw) { return static_cast<EVP_MD_CTX*>(raw); }

}  // namespace

SHA256::SHA256() : context_(EVP_MD_CTX_new()) {
    if (context_ == nullptr || EVP_DigestInit_ex(context(context_), EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context(context_));
        throw std::runtime_error("SHA-256 is not available.");
    }
}

SHA256::~SHA256() { EVP_MD_CTX_free(context(context_)); }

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

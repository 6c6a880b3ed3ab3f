// SHA-256 through OpenSSL's EVP interface: one running digest fed in pieces,
// or the digest of one text at once, and its lower-case hexadecimal form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class SHA256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    // Throws std::runtime_error when the library cannot start a digest.
    SHA256();
    ~SHA256();
    SHA256(const SHA256&) = delete;
    SHA256& operator=(const SHA256&) = delete;

    void update(const void* bytes, std::size_t count);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything added; the object is spent afterwards.
    Digest finish();

    static Digest of(std::string_view bytes);
    // Two lower-case hexadecimal digits per byte.
    static std::string hex(const Digest& digest);

private:
    void* context_;
};

}  // namespace velmora

// SHA-256 through OpenSSL's EVP interface: one running digest fed in pieces,
// or the digest of one text at once, and its lower-case hexadecimal form.
// The algorithm is fetched from the library once a process, and each thread
// keeps the context of a digest that ended for its next one. Started the
// plain way (EVP_sha256() and a new context each time), a digest cost about
// 0.5 us on one thread and 4 us on each of eight threads starting digests at
// once, all waiting on the library's lock and one reference count; this way
// it costs about 0.3 us on each. An object is used by one thread at a time
// and lives in a function or in another object, not in static or thread
// storage: when it ends, its context goes to the thread it ends on.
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

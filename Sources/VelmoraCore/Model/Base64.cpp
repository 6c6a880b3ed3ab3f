/*
 * Wraps OpenSSL's one-call block functions: the buffer is sized before the call and cut to the
 * real length after it.
 */
#include "Model/Base64.hpp"

#include <openssl/evp.h>

namespace velmora::Base64 {

std::string encoded(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 4 bytes make (4 + 2) / 3 = 2
    // groups, so 8 characters. The NUL that EVP_EncodeBlock appends falls on the string's own
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> decoded(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * text.size() / 4, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts padding as zero bytes.
    if (!text.empty() && text.back() == '=') --size;
    // Both checks apply to a double padding: "QQ==" comes back as 3 bytes and is cut to 1.
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

}  // namespace velmora::Base64

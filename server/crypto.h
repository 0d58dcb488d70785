// Random bytes and SHA-256 from OpenSSL's libcrypto, and the text forms the server hands out.
#pragma once

#include <string>
#include <string_view>

namespace skyserver {

/// `n` bytes from OpenSSL's random generator (throws when it has none).
std::string randomBytes(size_t n);
/// A random text of `bytes` random bytes in base64url without padding (tokens).
std::string randomToken(size_t bytes);
/// The raw SHA-256 of `text` (32 bytes).
std::string sha256(std::string_view text);
/// Lower-case hex of `bytes`.
std::string hexOf(std::string_view bytes);

}  // namespace skyserver

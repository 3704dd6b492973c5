#pragma once

#include <string>

namespace engine {

/// MD5 message digest (RFC 1321).
class Md5 {
public:
    /// The digest of the bytes of `text` as 32 lowercase hexadecimal digits; "" only when the
    /// crypto library refuses MD5 (a FIPS-only build), which is logged.
    [[nodiscard]] static std::string hexDigest(const std::string& text);
};

}  // namespace engine
